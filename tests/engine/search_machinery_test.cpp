/*
 * Checks the search pieces one by one against hand-traced cases, brute force and a reference
 * implementation: the kept-part threshold and choice, start windows, insertion into and reset of
 * the chain record, tuple boundaries, the start sets and their working sets, memory failures while
 * building sets, and the refusals given before a run. Candidates are built through OwnCandidate so
 * that the samples and prefix table they point into stay alive for the whole test. Start sets are
 * built by buildStartSets, read through intervalsOf or pointsOf, and released with freeStartSets
 * before the next case. Allocation tests compare platform counters before and after, so each one
 * frees everything it made.
 */
#include "engine/search/best_kept_part.h"
#include "engine/search/chain_insertion.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"
#include "engine/search/tuple_boundaries.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/search/start_sets.h"
#include "engine/wrapping.h"
#include "reference/literal_kept_part.h"
#include "tests/engine/search_fixtures.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::search::bestKeptPart;
using engine::search::Candidate;
using engine::search::KeptPart;
using search_fixtures::Chains;
using search_fixtures::SeriesFixture;

// A candidate over its own samples, with the prefix table kept alive by the holder.
struct OwnCandidate {
  // Builds a candidate over samples it owns; prefix gets one more entry than there are samples.
  OwnCandidate(std::vector<std::int16_t> s, std::uint16_t level, std::int16_t number = 1)
      : samples(std::move(s)), prefix(samples.size() + 1) {
    // Runs in the body so that the pointers handed to candidateOf point into the members' own
    // storage after the move.
    candidate = engine::search::candidateOf(samples.data(), static_cast<std::uint16_t>(samples.size()), level,
                                            prefix.data(), number);
  }
  // samples must stay declared before prefix, because prefix is sized from samples in the
  // initializer list and members are initialized in declaration order.
  std::vector<std::int16_t> samples;
  std::vector<std::int32_t> prefix;
  Candidate candidate;
};

TEST(PartThreshold, IsTheLevelsPercentOfTheEnergyCutTowardZeroAndNeverOverflows) {
  // Worked cases: 72834 * 75 / 100 is 54625.5 and becomes 54625; -1001 * 50 / 100 is -500.5 and
  // becomes -500, cut toward zero. 2000000000 * 65535 / 100 and -2000000000 * 200 / 100 lie
  // outside 32 bits and come back as the int32 maximum and minimum.
  struct Case {
    std::int32_t energy;
    std::uint16_t level;
    std::int32_t expected;
  } cases[] = {
      {72834, 50, 36417},
      {72834, 75, 54625},
      {72834, 100, 72834},
      {72834, 0, 0},
      {-1001, 50, -500},
      {2000000000, 100, 2000000000},
      {2000000000, 50, 1000000000},
      {-2000000000, 75, -1500000000},
      {2000000000, 65535, 2147483647},
      {-2000000000, 200, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::search::partThreshold(c.energy, c.level), c.expected) << c.energy << " " << c.level;
  }
}

// x is zero, so the cost of a part is its energy: the cheapest admissible part is the least energy above the
// threshold, and equal energies show the tie order.
TEST(BestKeptPart, TieOrdersAtEachLevel) {
  // Eight zero samples give room for a part of the four-sample etalon starting at 0.
  const std::vector<std::int16_t> x(8, 0);
  struct Case {
    std::vector<std::int16_t> samples;
    std::uint16_t level;
    std::int16_t b, f;
  } cases[] = {
      {{2, 2, 2, 2}, 100, 0, 3},  // only the whole etalon
      {{2, 2, 2, 2}, 75, 0, 3},   // threshold 12: no part of three samples qualifies
      {{2, 2, 2, 2}, 50, 0, 2},   // [0, 2] and [1, 3] cost 12: the smaller b
      {{2, 0, 2, 2}, 0, 0, 0},    // [0, 0] and [0, 1] cost 4: the smaller f
      {{0, 3, 3, 0}, 50, 0, 3},   // [1, 2] and the whole cost the same: the whole etalon stays
      {{0, 3, 3, 0}, 0, 0, 1},    // [0, 1] and [1, 1] cost 9, below the whole: the smaller b
  };
  for (const Case& c : cases) {
    OwnCandidate own(c.samples, c.level);
    // Arguments as used here: one candidate, starting at member 0, taking one member, start 0,
    // length 4.
    const KeptPart part = bestKeptPart(&own.candidate, 1, 0, 1, x.data(), 0, 4);
    EXPECT_EQ(part.b, c.b) << "level " << c.level;
    EXPECT_EQ(part.f, c.f) << "level " << c.level;
  }
}

TEST(BestKeptPart, EarlierCandidateWinsTiesAndRotationStartsAtTheGivenMember) {
  // first and second hold equal samples, so they cost the same against x, and only their order in
  // the list can decide between them.
  const std::vector<std::int16_t> x{0, 5, 5, 0, 0, 0};
  OwnCandidate first({1, 2, 1, 0}, 100, 4);
  OwnCandidate second({1, 2, 1, 0}, 100, 9);
  OwnCandidate worse({1, 1, 1, 1}, 100, 2);
  const Candidate list[] = {worse.candidate, first.candidate, second.candidate};
  // Taken from member 0 the order is worse, first, second: first beats the costlier worse and the
  // equal second offered after it, so its list index 1 comes back.
  EXPECT_EQ(bestKeptPart(list, 3, 0, 3, x.data(), 0, 4).candidate, 1);
  // Taken cyclically from member 2: second, worse, first.
  EXPECT_EQ(bestKeptPart(list, 3, 2, 3, x.data(), 0, 4).candidate, 2);
  // Taking one member from member 2 offers only second.
  EXPECT_EQ(bestKeptPart(list, 3, 2, 1, x.data(), 0, 4).candidate, 2);
  // Taking no member finds no part, which is reported as candidate -1.
  EXPECT_EQ(bestKeptPart(list, 3, 0, 0, x.data(), 0, 4).candidate, -1);
}

// Compares bestKeptPart with reference::literalBestKeptPart, which sums each part anew, on 400
// rounds from a fixed seed so any failure repeats.
TEST(BestKeptPart, AgreesWithPartsSummedAfreshOnRandomFixtures) {
  std::mt19937 random(1234);
  const std::uint16_t levels[] = {0, 25, 50, 75, 90, 100};
  for (int round = 0; round < 400; ++round) {
    const auto L = static_cast<std::uint16_t>(1 + random() % 8);
    const std::uint16_t level = levels[random() % 6];
    // Few distinct values make ties frequent; the wide ones make products wrap.
    const bool wide = round % 4 == 0;
    // Narrow draws lie in -2..2; wide draws cover the whole int16 range.
    auto draw = [&] {
      return static_cast<std::int16_t>(wide ? static_cast<int>(random() % 65536) - 32768
                                            : static_cast<int>(random() % 5) - 2);
    };
    std::vector<OwnCandidate> owned;
    const int count = 1 + static_cast<int>(random() % 3);
    for (int j = 0; j < count; ++j) {
      std::vector<std::int16_t> samples(L);
      for (auto& s : samples) s = draw();
      owned.emplace_back(samples, level, static_cast<std::int16_t>(j + 1));
    }
    std::vector<Candidate> list;
    for (auto& o : owned) list.push_back(o.candidate);
    // x has four samples more than the etalon, so each start t from 0 to 4 keeps the whole part
    // inside x.
    std::vector<std::int16_t> x(L + 4);
    for (auto& s : x) s = draw();
    for (std::int32_t t = 0; t <= 4; ++t) {
      // Every field must agree, so the tie order is checked as well as the cost.
      const KeptPart fast = bestKeptPart(list.data(), list.size(), 0, list.size(), x.data(), t, L);
      const KeptPart literal =
          reference::literalBestKeptPart(list.data(), list.size(), 0, list.size(), x.data(), t, L);
      ASSERT_EQ(fast.cost, literal.cost) << round;
      ASSERT_EQ(fast.candidate, literal.candidate) << round;
      ASSERT_EQ(fast.b, literal.b) << round;
      ASSERT_EQ(fast.f, literal.f) << round;
    }
  }
}

// Arguments are N, L, Tmin, Tmax, the pulse count M and the pulse index r. For the first case lo
// is max(0, 200 - 181) = 19 and hi is min(181 - 20, 200 - 20) = 161.
TEST(StartWindow, BoundsAreClippedInWideArithmetic) {
  using engine::search::computedWindow;
  // The window of the one pulse of a series of 200: [max(0, N - Tmax), min(Tmax - L, N - L)].
  EXPECT_EQ(computedWindow(200, 20, 40, 181, 1, 0).lo, 19);
  EXPECT_EQ(computedWindow(200, 20, 40, 181, 1, 0).hi, 161);
  // Tmax below L makes the upper bound negative: the window is empty instead of reaching 65535.
  EXPECT_TRUE(computedWindow(200, 20, 10, 15, 20, 0).empty());
  // Products past 32 bits are computed wide: Tmax * (M - r) does not fit, and the window is simply empty.
  EXPECT_TRUE(computedWindow(30000, 1, 1, 65535, 40000, 3).empty());
  // The same spacing with only five pulses gives a window that is not empty.
  const auto w = computedWindow(30000, 1, 1, 65535, 5, 3);
  EXPECT_EQ(w.lo, 3);
  EXPECT_EQ(w.hi, 29998);
  // Upper bounds never pass N - L.
  EXPECT_LE(computedWindow(100, 20, 1, 65535, 1, 0).hi, 80);
}

TEST(ChainInsertion, KeepsCostOrderDropsEqualCostWhenFullAndPushesOutTheLast) {
  // Room for three chains of at most four pulses each.
  Chains chains(3, 4);
  engine::ChainsHeader& c = *chains.record;
  const std::int16_t e[] = {1, 2, 3, 4}, s[] = {10, 20, 30, 40}, b[] = {0, 0, 0, 0}, f[] = {9, 9, 9, 9};
  using engine::search::insertChain;
  // Arguments are cost, pulse count and the per-pulse etalons, starts, begins and ends; the result
  // is the slot the chain went into.
  EXPECT_EQ(insertChain(c, 50, 2, e, s, b, f), 0);
  // Cost 20 goes ahead of 50, which moves to slot 1.
  EXPECT_EQ(insertChain(c, 20, 1, e + 1, s + 1, b, f), 0);
  EXPECT_EQ(insertChain(c, 50, 3, e + 1, s + 1, b, f), 2);  // behind the equal one offered first
  ASSERT_EQ(c.wPretenders, 3);
  EXPECT_EQ(insertChain(c, 50, 4, e, s, b, f), 3);  // full, nothing costs more: dropped
  EXPECT_EQ(c.wPretenders, 3);
  EXPECT_EQ(c.distance[2], 50);
  EXPECT_EQ(c.pulsesQuantity[2], 3);
  // Costs are now 20, 50, 50; cost 30 takes slot 1 and the later 50, the three-pulse chain, falls
  // off the end.
  EXPECT_EQ(insertChain(c, 30, 4, e, s, b, f), 1);  // pushes the last one out
  EXPECT_EQ((std::vector<std::int32_t>{c.distance[0], c.distance[1], c.distance[2]}),
            (std::vector<std::int32_t>{20, 30, 50}));
  EXPECT_EQ((std::vector<std::int32_t>{c.pulsesQuantity[0], c.pulsesQuantity[1], c.pulsesQuantity[2]}),
            (std::vector<std::int32_t>{1, 4, 2}));
  // The four-pulse chain copied all four starts from s.
  EXPECT_EQ(c.positionsList[1][3], 40);
  // The first chain, two pulses from s, now sits in slot 2.
  EXPECT_EQ(c.positionsList[2][0], 10);
  EXPECT_EQ(c.positionsList[2][1], 20);
  // The cost-20 chain took its etalons from e + 1.
  EXPECT_EQ(c.pulsesList[0][0], 2);
}

TEST(ChainsReset, ClearsCostsAndTheFirstEntriesOfEveryRow) {
  // Two chains of three pulses; every row entry is first set to 7 so the cleared entries can be
  // told apart.
  Chains chains(2, 3);
  engine::ChainsHeader& c = *chains.record;
  for (std::int16_t** rows : {c.pulsesList, c.positionsList, c.beginsList, c.endsList}) {
    for (int i = 0; i < 2; ++i) std::fill_n(rows[i], 3, std::int16_t{7});
  }
  c.distance[1] = 5;
  c.pulsesQuantity[1] = 3;
  c.wPretenders = 2;
  // Afterwards the count of chains is zero, the two counts are set, costs are zeroed and pulse
  // counts stay as they were.
  engine::search::resetChains(c, 4, 2, 2, true);
  EXPECT_EQ(c.wPretenders, 0);
  EXPECT_EQ(c.wQuanPulses, 4);
  EXPECT_EQ(c.wSeekingPulsesQuantity, 2);
  EXPECT_EQ(c.distance[1], 0);
  EXPECT_EQ(c.pulsesQuantity[1], 3);
  // Only the first two entries of each row are cleared; the third keeps its 7.
  EXPECT_EQ(c.endsList[1][1], 0);
  EXPECT_EQ(c.endsList[1][2], 7);
}

TEST(TupleBoundaries, ShiftedChainsBeginWithAShortenedTuple) {
  struct Case {
    // K pulses, tuple length a and shift s; tuples are numbered from 1. For K 7, a 3, s 2 the
    // tuples are [1, 1], [2, 4] and [5, 7]: the first one is cut to a - s pulses and the last ends
    // at K.
    std::int32_t K, a, s;
    std::vector<std::int16_t> first, last;
  } cases[] = {
      {7, 3, 0, {1, 4, 7}, {3, 6, 7}}, {7, 3, 2, {1, 2, 5}, {1, 4, 7}}, {2, 5, 0, {1}, {2}},
      {3, 1, 0, {1, 2, 3}, {1, 2, 3}}, {6, 3, 1, {1, 3, 6}, {2, 5, 6}},
  };
  for (const Case& c : cases) {
    // K entries is as many tuples as there can be, since each holds at least one pulse; the
    // returned count trims the rest.
    std::vector<std::int16_t> first(c.K), last(c.K);
    const std::int32_t n = engine::search::tupleBoundaries(c.K, c.a, c.s, first.data(), last.data());
    first.resize(n);
    last.resize(n);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
}

using Intervals = std::vector<std::pair<int, int>>;

// Keeps the stored order and the split between intervals, so adjacent but separate intervals do
// not compare equal to one joined interval.
Intervals intervalsOf(const engine::IntervalSet* set) {
  Intervals v;
  for (std::uint16_t i = 0; i < set->wSize; ++i) v.emplace_back(set->lpLow[i], set->lpHigh[i]);
  return v;
}

// Collects every start point the set yields, which is compared with the brute-force windows
// regardless of how they are split.
std::set<int> pointsOf(const engine::IntervalSet* set) {
  std::set<int> points;
  engine::search::forEachStart(set, [&](std::int32_t t) { points.insert(t); });
  return points;
}

// Expected intervals per series: minus, tilda and plus hold the starts of the first, later and
// last pulses; the working sets are their union, first-only, shared and later-only parts.
struct ExpectedSets {
  std::uint32_t N;
  std::uint16_t L, Tmin, Tmax;
  Intervals minus, tilda, plus, all, firstOnly, shared, laterOnly;
};

// The point sets by brute force over every window, as a cross-check of the exact intervals.
std::set<int> windowPoints(const engine::SeriesHeader& s, std::uint16_t Tmin, std::uint16_t Tmax, int which) {
  std::set<int> points;
  // Pulse counts run over the fixture's range; for 1200, 20, 40, 181 that is 1219 / 181 = 6 up to
  // 1220 / 40 = 30.
  for (int M = s.wMinPulses; M <= s.wMaxPulses; ++M) {
    for (int r = 0; r < M; ++r) {
      // which 0 takes the first pulse, 1 every pulse after it, 2 the last pulse.
      const bool take = which == 0 ? r == 0 : which == 1 ? r >= 1 : r == M - 1;
      const auto w = engine::search::computedWindow(s.dwSeriesSize, s.wImpulseSize, Tmin, Tmax, M, r);
      for (int t = w.lo; take && t <= w.hi; ++t) points.insert(t);
    }
  }
  return points;
}

TEST(StartSets, DefaultsShorterSeriesAndCloseSpacingKeepEveryWindow) {
  using engine::search::WorkingSet;
  // In the first case shared is minus within tilda, [40, 161]; firstOnly is the rest of minus, [0,
  // 39]; laterOnly is the rest of tilda, [162, 1180].
  const ExpectedSets cases[] = {
      {1200,
       20,
       40,
       181,
       {{0, 161}},
       {{40, 1180}},
       {{1019, 1180}},
       {{0, 1180}},
       {{0, 39}},
       {{40, 161}},
       {{162, 1180}}},
      {600,
       20,
       40,
       181,
       {{0, 161}},
       {{40, 580}},
       {{419, 580}},
       {{0, 580}},
       {{0, 39}},
       {{40, 161}},
       {{162, 580}}},
      {200,
       20,
       40,
       181,
       {{0, 161}},
       {{40, 180}},
       {{19, 180}},
       {{0, 180}},
       {{0, 39}},
       {{40, 161}},
       {{162, 180}}},
      // Five separate intervals in a series of at most four pulses: the last one holds every end.
      {200,
       20,
       48,
       57,
       {{0, 37}},
       {{48, 84}, {86, 94}, {96, 132}, {143, 180}},
       {{143, 180}},
       {{0, 37}, {48, 84}, {86, 94}, {96, 132}, {143, 180}},
       {{0, 37}},
       {},
       {{48, 84}, {86, 94}, {96, 132}, {143, 180}}},
  };
  for (const ExpectedSets& c : cases) {
    SeriesFixture series(c.N, c.L, c.Tmin, c.Tmax);
    engine::search::StartSets sets;
    ASSERT_TRUE(engine::search::buildStartSets(nullptr, series.header, c.Tmin, c.Tmax, sets));
    EXPECT_EQ(intervalsOf(sets.minus), c.minus) << c.N;
    EXPECT_EQ(intervalsOf(sets.tilda), c.tilda) << c.N;
    EXPECT_EQ(intervalsOf(sets.plus), c.plus) << c.N;
    // The exact intervals must hold the same points as the union of all windows of the matching
    // pulses.
    EXPECT_EQ(pointsOf(sets.minus), windowPoints(series.header, c.Tmin, c.Tmax, 0));
    EXPECT_EQ(pointsOf(sets.tilda), windowPoints(series.header, c.Tmin, c.Tmax, 1));
    EXPECT_EQ(pointsOf(sets.plus), windowPoints(series.header, c.Tmin, c.Tmax, 2));
    const std::pair<WorkingSet, const Intervals*> working[] = {{WorkingSet::kAllStarts, &c.all},
                                                               {WorkingSet::kFirstOnly, &c.firstOnly},
                                                               {WorkingSet::kShared, &c.shared},
                                                               {WorkingSet::kLaterOnly, &c.laterOnly},
                                                               {WorkingSet::kEnds, &c.plus}};
    // kEnds must give the same intervals as the plus set.
    for (const auto& [which, expected] : working) {
      EXPECT_EQ(intervalsOf(engine::search::makeWorkingSet(nullptr, sets, which)), *expected)
          << c.N << " set " << static_cast<int>(which);
    }
    engine::search::freeStartSets(sets);
  }
}

// The windows of the later pulses are joined count by count before they go into the set; the set must come
// out exactly as when every window is added on its own, adjacent but separate intervals included.
TEST(StartSets, LaterPulseWindowsGiveTheSetThatEveryWindowGives) {
  // Fixed seed so a failing trial can be replayed.
  std::mt19937 random(20261216);
  for (int trial = 0; trial < 400; ++trial) {
    const auto L = static_cast<std::uint16_t>(3 + random() % 18);
    // Every other trial has short intervals and so room for many pulses; some have Tmin equal to Tmax.
    const auto N = static_cast<std::uint32_t>(L + 40 + random() % (trial % 2 == 0 ? 1500 : 900));
    const auto Tmin = static_cast<std::uint16_t>(1 + random() % (trial % 2 == 0 ? 60 : 4));
    const auto Tmax = static_cast<std::uint16_t>(Tmin + (trial % 5 == 0 ? 0 : random() % 120));
    SeriesFixture series(N, L, Tmin, Tmax);
    // Skips a series where the fixture's largest pulse count is below its smallest, so no pulse
    // count fits.
    if (series.header.wMaxPulses < series.header.wMinPulses) continue;
    engine::search::StartSets sets;
    ASSERT_TRUE(engine::search::buildStartSets(nullptr, series.header, Tmin, Tmax, sets));
    // Sized from startSetCapacity, the same room the built sets get.
    engine::IntervalSet* literal =
        engine::getIntervalSet(nullptr, nullptr, engine::search::startSetCapacity(series.header));
    ASSERT_NE(literal, nullptr);
    for (std::int32_t M = series.header.wMinPulses; M <= series.header.wMaxPulses; ++M) {
      // Each window of a later pulse is added on its own, for every pulse count, giving tilda by
      // its definition.
      for (std::int32_t r = 1; r < M; ++r) {
        engine::search::addWindowToSet(nullptr, literal,
                                       engine::search::computedWindow(N, L, Tmin, Tmax, M, r));
      }
    }
    EXPECT_EQ(intervalsOf(sets.tilda), intervalsOf(literal)) << N << " " << L << " " << Tmin << " " << Tmax;
    engine::freeIntervalSet(literal);
    engine::search::freeStartSets(sets);
  }
}

TEST(StartSets, CapacityHoldsTheLargestPulseCountAndMoreWhereWindowsNeedMoreRoom) {
  SeriesFixture defaults(1200, 20, 40, 181);
  // For these defaults wMaxPulses is (1200 - 20 + 40) / 40 = 30.
  EXPECT_GE(engine::search::startSetCapacity(defaults.header), defaults.header.wMaxPulses);
  SeriesFixture close(200, 20, 48, 57);
  // (200 - 20 + 48) / 48 = 4 pulses at most, while the windows form five separate intervals, so
  // the capacity must be at least five.
  EXPECT_EQ(close.header.wMaxPulses, 4);
  EXPECT_GE(engine::search::startSetCapacity(close.header), 5);
}

TEST(StartSets, ASetThatCannotBeMadeIsAWorkMemoryFailure) {
  SeriesFixture series(1200, 20, 40, 181);
  // Live allocations and calls are read first so that leaks and the number of allocations one
  // build needs can be measured.
  const std::int64_t live = platform::liveAllocations();
  const std::uint64_t before = platform::allocationCalls();
  engine::search::StartSets sets;
  ASSERT_TRUE(engine::search::buildStartSets(nullptr, series.header, 40, 181, sets));
  const std::uint64_t calls = platform::allocationCalls() - before;
  engine::search::freeStartSets(sets);
  const char* names[] = {"omega_minus", "omega_tilda", "omega_plus", "omega"};
  // Fails each allocation of a build in turn, from the first to the last.
  for (std::uint64_t k = 1; k <= calls; ++k) {
    testing_support::MessageRecorder messages;
    testing_support::AllocationFailure failure(k);
    engine::search::StartSets failed;
    EXPECT_FALSE(engine::search::buildStartSets(nullptr, series.header, 40, 181, failed));
    ASSERT_EQ(messages.texts().size(), 1u);
    // The failed set's name is chosen by splitting the calls into four equal groups in build
    // order; with 8 calls, k 1 and 2 name omega_minus and k 7 and 8 name omega.
    EXPECT_EQ(messages.texts()[0], std::string("Нет памяти для ") + names[(k - 1) * 4 / calls] + "!");
    EXPECT_EQ(messages.caption(0), "<none>");
    // A failed build releases whatever it had already allocated.
    EXPECT_EQ(platform::liveAllocations(), live);
  }
}

TEST(StartSets, WorkingSetsNeedNoMemorySoNoneComesOutSmaller) {
  using engine::search::WorkingSet;
  SeriesFixture series(1200, 20, 40, 181);
  engine::search::StartSets sets;
  ASSERT_TRUE(engine::search::buildStartSets(nullptr, series.header, 40, 181, sets));
  for (const WorkingSet which : {WorkingSet::kAllStarts, WorkingSet::kFirstOnly, WorkingSet::kShared,
                                 WorkingSet::kLaterOnly, WorkingSet::kEnds}) {
    const Intervals whole = intervalsOf(engine::search::makeWorkingSet(nullptr, sets, which));
    const std::uint64_t calls = platform::allocationCalls();
    // Fails the next allocation: the working set must still come out whole and no allocation may
    // have been tried.
    testing_support::AllocationFailure failure(1);
    EXPECT_EQ(intervalsOf(engine::search::makeWorkingSet(nullptr, sets, which)), whole)
        << static_cast<int>(which);
    EXPECT_EQ(platform::allocationCalls(), calls);
  }
  // Shared for the defaults is [40, 161], as in the interval table above.
  EXPECT_EQ(intervalsOf(engine::search::makeWorkingSet(nullptr, sets, WorkingSet::kShared)),
            (Intervals{{40, 161}}));
}

TEST(RunRefusal, NamesWhatTheRecordsCannotHold) {
  using engine::search::ChainCountKind;
  using engine::search::SearchLimits;
  SeriesFixture series(1200, 20, 40, 181);
  // Ten pulses in a series with room for (1200 - 20 + 40) / 40 = 30.
  series.header.wImpulseQuantity = 10;
  // Ten chains each, of 30 and of 20 pulses.
  Chains wide(10, 30), narrow(10, 20);
  const SearchLimits known{ChainCountKind::kKnownCount, 40, 181, true};
  const SearchLimits unknown{ChainCountKind::kUnknownCount, 40, 181, true};
  EXPECT_EQ(engine::search::runRefusal(&series.header, wide.record, known), "");
  EXPECT_EQ(engine::search::runRefusal(&series.header, wide.record, unknown), "");
  EXPECT_EQ(engine::search::runRefusal(&series.header, narrow.record, known), "");
  // An unknown count needs chains as long as the series' 30 pulses; a known count of 10 fits in
  // 20.
  EXPECT_EQ(engine::search::runRefusal(&series.header, narrow.record, unknown),
            "The chains record holds chains of 20 pulses; this run needs 30.");
  EXPECT_EQ(
      engine::search::runRefusal(&series.header, wide.record, {ChainCountKind::kKnownCount, 0, 181, true}),
      "Tmin must be at least 1.");
  EXPECT_EQ(
      engine::search::runRefusal(&series.header, wide.record, {ChainCountKind::kKnownCount, 40, 19, true}),
      "Tmax 19 is below the pulse length 20.");
  EXPECT_EQ(
      engine::search::runRefusal(&series.header, wide.record, {ChainCountKind::kUnknownCount, 60, 59, true}),
      "Tmin 60 is above Tmax 59.");
  EXPECT_EQ(
      engine::search::runRefusal(&series.header, wide.record, {ChainCountKind::kUnknownCount, 39, 181, true}),
      "With Tmin 39 a chain may hold 31 pulses, more than the 30 the series has room for (its Tmin is 40).");
  EXPECT_EQ(engine::search::runRefusal(&series.header, nullptr, known),
            "No chains record is given to the search.");
  // With the last limit false, a missing chains record is not refused.
  EXPECT_EQ(
      engine::search::runRefusal(&series.header, nullptr, {ChainCountKind::kKnownCount, 40, 181, false}), "");
  // An empty series is refused even when the records are large enough.
  series.header.wImpulseQuantity = 0;
  EXPECT_EQ(engine::search::runRefusal(&series.header, wide.record, known),
            "The series holds no pulse to search for.");
}

}  // namespace
