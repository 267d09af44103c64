// The searches for a given pulse count against plain versions of their steps: every part summed afresh,
// every predecessor range scanned in full for every start of every row, the chain record as plain vectors.
// Random small fixtures (tie-heavy samples, extreme samples that make costs pass the sentinels, stored
// windows that do not fit the search's spacing, unusable list entries) must agree in every field of both
// records: the whole chain record with every row in full, and every detected array of the series.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

#include "engine/searches.h"
#include "engine/wrapping.h"
#include "tests/engine/search_fixtures.h"

namespace {

using search_fixtures::Chains;
using search_fixtures::CustomTable;
using search_fixtures::SeriesFixture;

// The cheapest part found for one start: its summed cost, the etalon it came from and its
// inclusive bounds b..f inside that etalon.
struct LiteralPart {
  std::int32_t cost = 0;
  std::int32_t number = 0;  // 1-based etalon number
  std::int32_t b = 0, f = 0;
};

struct LiteralEtalon {
  std::vector<std::int16_t> samples;
  std::int32_t number;
};

// Sums p[k] * (p[k] - 2 * x[t + k]) over b..f, the squared difference of etalon and samples less
// the samples' own squares, using wrapAdd and wrapMul so that extreme fixtures wrap.
std::int32_t freshCost(const std::vector<std::int16_t>& p, const std::int16_t* x, int t, int b, int f) {
  std::int32_t sum = 0;
  for (int k = b; k <= f; ++k) sum = engine::wrapAdd(sum, engine::wrapMul(p[k], p[k] - 2 * x[t + k]));
  return sum;
}

// For f below b the sum is empty and gives 0, which is how the prefix before b = 0 comes out.
std::int32_t energyOf(const std::vector<std::int16_t>& p, int b, int f) {
  std::int32_t sum = 0;
  for (int k = b; k <= f; ++k) sum = engine::wrapAdd(sum, p[k] * p[k]);
  return sum;
}

// Each candidate offers its whole etalon first; the first candidate's whole always seeds best, and
// after that any part replaces it only when strictly cheaper, so a tie keeps the earlier
// candidate, the whole, or the smaller b and f. Example: p = {2, 1} and level 50 give E = 5 and
// threshold 2; b = 0 has tail 5 and admits [0, 0] (energy 4) and [0, 1] (5), while b = 1 has tail
// 1 and is skipped. With level 100 no part's energy can exceed E, so only wholes compete.
LiteralPart literalBestPart(const std::vector<LiteralEtalon>& list, std::uint16_t level,
                            const std::int16_t* x, int t, int L) {
  LiteralPart best;
  for (std::size_t j = 0; j < list.size(); ++j) {
    const auto& p = list[j].samples;
    const std::int32_t E = energyOf(p, 0, L - 1);
    const std::int32_t threshold = E * level / 100;  // small etalons: the product fits
    const std::int32_t whole = freshCost(p, x, t, 0, L - 1);
    if (j == 0 || whole < best.cost) best = {whole, list[j].number, 0, L - 1};
    for (int b = 0; b < L; ++b) {
      // E less the energy before b is the energy from b to the end of the etalon; a start b whose
      // tail does not exceed the threshold is skipped with all its ends.
      if (!(engine::wrapSub(E, energyOf(p, 0, b - 1)) > threshold)) continue;
      for (int f = b; f < L; ++f) {
        if (!(energyOf(p, b, f) > threshold)) continue;
        const std::int32_t c = freshCost(p, x, t, b, f);
        if (c < best.cost) best = {c, list[j].number, b, f};
      }
    }
  }
  return best;
}

// The cost starts at 9999999, the bar an end has to beat; found stays false and the vectors stay
// empty when no chain is traced.
struct LiteralChain {
  bool found = false;
  std::int32_t cost = 9999999;
  std::vector<std::int16_t> etalons, starts, begins, ends;
};

// Inclusive start windows, one per pulse; a window with lo above hi holds no start.
struct LiteralWindows {
  std::vector<int> lo, hi;
};

// The windows stored with the series, clipped to 0..N - L.
LiteralWindows storedWindows(const engine::SeriesHeader& s) {
  const int N = static_cast<int>(s.dwSeriesSize), L = s.wImpulseSize, M = s.wImpulseQuantity;
  LiteralWindows w{std::vector<int>(M), std::vector<int>(M)};
  for (int r = 0; r < M; ++r) {
    w.lo[r] = std::max<int>(s.lpMinPositions[r], 0);
    w.hi[r] = std::min<int>(s.lpMaxPositions[r], N - L);
  }
  return w;
}

// The windows of the formulas for M pulses, clipped to 0..N - L.
LiteralWindows computedWindows(const engine::SeriesHeader& s, int Tmin, int Tmax, int M) {
  const int N = static_cast<int>(s.dwSeriesSize), L = s.wImpulseSize;
  LiteralWindows w{std::vector<int>(M), std::vector<int>(M)};
  for (int r = 0; r < M; ++r) {
    // Example: N = 20, L = 2, Tmin = 3, Tmax = 5 and M = 4 give pulse 0 the window 0..3 and pulse
    // 1 the window 5..8; with M = 3 pulse 0 gets 5..3, which is empty.
    w.lo[r] = std::max({Tmin * r, N - Tmax * (M - r), 0});
    w.hi[r] = std::min({Tmax * (r + 1) - L, N - L - Tmin * (M - 1 - r), N - L});
  }
  return w;
}

// The pulse-by-pulse recursion with the candidates of pulse r, end choice and back-track.
LiteralChain literalRecursion(const engine::SeriesHeader& s, const LiteralWindows& w,
                              const std::vector<std::vector<LiteralEtalon>>& candidatesOf, std::uint16_t Tmin,
                              std::uint16_t Tmax, std::uint16_t level) {
  const int N = static_cast<int>(s.dwSeriesSize), L = s.wImpulseSize;
  const int M = static_cast<int>(w.lo.size());
  const std::vector<int>& lo = w.lo;
  const std::vector<int>& hi = w.hi;
  // Entries outside a pulse's window keep 12345; every read below checks the window first, so that
  // value is never used.
  std::vector<std::vector<std::int32_t>> G(M, std::vector<std::int32_t>(N, 12345));
  std::vector<std::vector<LiteralPart>> part(M, std::vector<LiteralPart>(N));
  for (int r = 0; r < M; ++r) {
    for (int t = lo[r]; t <= hi[r]; ++t) {
      std::int32_t value = 0;
      if (r > 0) {
        // A predecessor counts only when strictly below 999999, so an empty range leaves 999999 in
        // the sum; the first pulse adds nothing before its part.
        value = 999999;
        for (int u = t - Tmax; u <= t - Tmin; ++u) {
          // The window test comes before the index, so u below 0 or past the row is never read.
          if (u >= lo[r - 1] && u <= hi[r - 1] && G[r - 1][u] < value) value = G[r - 1][u];
        }
      }
      part[r][t] = literalBestPart(candidatesOf[r], level, s.lpNoisyData, t, L);
      G[r][t] = engine::wrapAdd(value, part[r][t].cost);
    }
  }
  LiteralChain chain;
  int end = -1;
  // An end must be strictly below 9999999 and below every earlier end, so the earliest of equal
  // costs wins.
  for (int t = lo[M - 1]; t <= hi[M - 1]; ++t) {
    if (G[M - 1][t] < chain.cost) chain.cost = G[M - 1][t], end = t;
  }
  // No end in the window or none below 9999999: the chain returns not found.
  if (end < 0) return chain;
  std::vector<int> at(M);
  at[M - 1] = end;
  for (int r = M - 2; r >= 0; --r) {
    // The predecessor below 999999 that the forward pass took; where none is, the cheapest in range.
    int taken = -1;
    for (int u = at[r + 1] - Tmax; u <= at[r + 1] - Tmin; ++u) {
      if (u < lo[r] || u > hi[r]) continue;
      // Ties keep the first start of the least cost in range.
      if (taken < 0 || G[r][u] < G[r][taken]) taken = u;
    }
    // An empty range here returns the chain not found but with the end's cost already set, and
    // callers that insert every cost see that value.
    if (taken < 0) return chain;
    at[r] = taken;
  }
  chain.found = true;
  for (int r = 0; r < M; ++r) {
    const LiteralPart& p = part[r][at[r]];
    chain.etalons.push_back(static_cast<std::int16_t>(p.number));
    chain.starts.push_back(static_cast<std::int16_t>(at[r]));
    chain.begins.push_back(static_cast<std::int16_t>(p.b));
    chain.ends.push_back(static_cast<std::int16_t>(p.f));
  }
  return chain;
}

// Stored windows and the same list for every pulse.
LiteralChain literalRecursion(const engine::SeriesHeader& s, const std::vector<LiteralEtalon>& list,
                              std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level) {
  // The same list is copied for each of the series' wImpulseQuantity pulses.
  return literalRecursion(s, storedWindows(s),
                          std::vector<std::vector<LiteralEtalon>>(s.wImpulseQuantity, list), Tmin, Tmax,
                          level);
}

// The chain record's pretender part as plain rows, for reset and insertion one plain step at a time.
struct LiteralRecord {
  // Copies the record's rows in the order etalons, starts, begins, ends, each with wMaxSize rows
  // of wMaxPulses entries, marked values included.
  explicit LiteralRecord(const engine::ChainsHeader& c)
      : wMaxSize(c.wMaxSize),
        wPretenders(c.wPretenders),
        wMaxPulses(c.wMaxPulses),
        wQuanPulses(c.wQuanPulses),
        wSeeking(c.wSeekingPulsesQuantity),
        distance(c.distance, c.distance + c.wMaxSize),
        quantity(c.pulsesQuantity, c.pulsesQuantity + c.wMaxSize) {
    for (std::int16_t** rows : {c.pulsesList, c.positionsList, c.beginsList, c.endsList}) {
      tables.emplace_back();
      for (int i = 0; i < c.wMaxSize; ++i) tables.back().emplace_back(rows[i], rows[i] + c.wMaxPulses);
    }
  }

  // Only the first M entries of each row and the distances are cleared; quantity keeps what it
  // held.
  void reset(std::uint16_t M) {
    wPretenders = 0;
    wQuanPulses = wSeeking = M;
    for (int i = 0; i < wMaxSize; ++i) {
      distance[i] = 0;
      for (auto& table : tables) std::fill_n(table[i].begin(), M, 0);
    }
  }

  // Finds the first place whose distance is strictly greater than c, so equal costs go after the
  // ones already held, shifts the rows below it down by one and drops the last row when the record
  // is full. Example: distances {5, 8} with room for 2 and c = 6 give place 1, overwriting 8; c =
  // 8 gives place 2, which equals wMaxSize, so nothing is written and 2 is returned.
  int insert(std::int32_t c, const std::vector<std::vector<std::int16_t>>& pulses) {
    int i = 0;
    while (i < wPretenders && !(distance[i] > c)) ++i;
    if (i < wPretenders) {
      for (int j = wPretenders < wMaxSize ? wPretenders : wPretenders - 1; j > i; --j) {
        distance[j] = distance[j - 1];
        quantity[j] = quantity[j - 1];
        // Only the quantity[j - 1] entries in use are moved; the rest of the row keeps what it
        // held.
        for (auto& table : tables) std::copy_n(table[j - 1].begin(), quantity[j - 1], table[j].begin());
      }
    }
    if (i >= wMaxSize) return wMaxSize;
    distance[i] = c;
    // The row's pulse count is the length of the first of the four vectors given.
    quantity[i] = static_cast<std::int32_t>(pulses[0].size());
    for (std::size_t k = 0; k < tables.size(); ++k)
      std::copy(pulses[k].begin(), pulses[k].end(), tables[k][i].begin());
    if (wPretenders < wMaxSize) ++wPretenders;
    return i;
  }

  std::vector<std::int64_t> snapshot() const {
    // 64-bit entries let the header counts, the 32-bit distances and the 16-bit rows sit in one
    // vector that compares field for field.
    std::vector<std::int64_t> v{wMaxSize, wPretenders, wMaxPulses, wQuanPulses, wSeeking};
    for (int i = 0; i < wMaxSize; ++i) {
      v.push_back(distance[i]);
      v.push_back(quantity[i]);
      for (const auto& table : tables) v.insert(v.end(), table[i].begin(), table[i].end());
    }
    return v;
  }

  int wMaxSize, wPretenders, wMaxPulses, wQuanPulses, wSeeking;
  std::vector<std::int32_t> distance, quantity;
  std::vector<std::vector<std::vector<std::int16_t>>> tables;  // etalons, starts, begins, ends
};

// usable holds the list entries that name an etalon of the table, in list order with repeats kept;
// pretenders sizes the record's row count and extraWidth widens its rows beyond the series'
// wMaxPulses.
struct Fixture {
  SeriesFixture series;
  CustomTable table;
  std::vector<std::uint16_t> list;
  std::vector<LiteralEtalon> usable;
  std::uint16_t Tmin, Tmax, level;
  std::uint16_t pretenders, extraWidth;
};

Fixture randomFixture(std::mt19937& random) {
  // L is 1..3, Tmin 1..L + 2, Tmax at least max(Tmin, L) plus up to 3, and N from L + 6 to L + 25
  // samples.
  const auto L = static_cast<std::uint16_t>(1 + random() % 3);
  const auto Tmin = static_cast<std::uint16_t>(1 + random() % (L + 2));
  const auto Tmax = static_cast<std::uint16_t>(std::max<int>(Tmin, L) + random() % 4);
  const auto N = static_cast<std::uint32_t>(L + 6 + random() % 20);
  const std::uint16_t levels[] = {0, 50, 75, 100};
  Fixture f{SeriesFixture(N, L, Tmin, Tmax),
            {},
            {},
            {},
            Tmin,
            Tmax,
            levels[random() % 4],
            static_cast<std::uint16_t>(1 + random() % 4),
            static_cast<std::uint16_t>(random() % 3)};
  engine::SeriesHeader& s = f.series.header;
  if (s.wMinPulses > s.wMaxPulses) return f;  // no count is possible: the caller draws again
  // A pulse count in wMinPulses..wMaxPulses; its windows are stored before the spacing below may
  // change, so they may not fit the spacing the search is given.
  s.wImpulseQuantity =
      static_cast<std::uint16_t>(s.wMinPulses + random() % (s.wMaxPulses - s.wMinPulses + 1));
  f.series.storeWindows();
  // Now and then the search is given another spacing than the windows were made with.
  if (random() % 4 == 0) f.Tmin = static_cast<std::uint16_t>(1 + random() % (L + 2));
  if (random() % 4 == 0) f.Tmax = static_cast<std::uint16_t>(std::max<int>(f.Tmin, L) + random() % 4);
  const bool extreme = random() % 3 == 0;
  for (std::uint32_t t = 0; t < N; ++t) {
    // Extreme fixtures draw from the whole 16-bit range; the others from -3..3, which makes ties
    // common.
    const int x = extreme ? static_cast<int>(random() % 65536) - 32768 : static_cast<int>(random() % 7) - 3;
    f.series.setNoisy(static_cast<std::int32_t>(t), static_cast<std::int16_t>(x));
  }
  const int count = 1 + static_cast<int>(random() % 3);
  for (int j = 0; j < count; ++j) {
    std::vector<std::int16_t> samples(L);
    // Extreme etalon samples run from -128 to 128, the others from -2 to 2.
    for (auto& v : samples) v = static_cast<std::int16_t>(extreme ? random() % 257 - 128 : random() % 5 - 2);
    f.table.set(j + 1, samples);
  }
  // Entries: table numbers (repeats allowed) and now and then one the searches pass over.
  const int entries = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < entries; ++e) {
    const int pick = static_cast<int>(random() % (count + 1));
    const std::uint16_t number =
        pick < count ? static_cast<std::uint16_t>(pick + 1) : (random() % 2 ? 0 : 21);
    f.list.push_back(number);
    if (number >= 1 && number <= count) {
      const std::int16_t* samples = f.table.table[number - 1].lpData;
      f.usable.push_back({std::vector<std::int16_t>(samples, samples + L), number});
    }
  }
  return f;
}

// The series' detected arrays before a run, with a marker in every entry, so that what a run leaves shows.
void markDetected(engine::SeriesHeader& s) {
  // Every entry starts at -7 and the count at 77, so anything a run leaves unwritten shows in the
  // comparison.
  s.wEstQuantity = 77;
  for (std::int16_t* array : {s.lpEstPositions, s.lpEstEtalonNumbers, s.lpEstBegins, s.lpEstEnds}) {
    std::fill_n(array, s.wMaxPulsesAlloc, std::int16_t{-7});
  }
}

void markRows(engine::ChainsHeader& c) {
  for (int i = 0; i < c.wMaxSize; ++i) {
    // Each row gets its own markers, so a row shifted or left in place is told apart.
    c.distance[i] = 1000 + i;
    c.pulsesQuantity[i] = 99;
    for (std::int16_t** rows : {c.pulsesList, c.positionsList, c.beginsList, c.endsList}) {
      std::fill_n(rows[i], c.wMaxPulses, static_cast<std::int16_t>(-5 - i));
    }
  }
}

void writeDetected(engine::SeriesHeader& s, const LiteralChain& chain) {
  s.wEstQuantity = static_cast<std::uint16_t>(chain.starts.size());
  std::copy(chain.starts.begin(), chain.starts.end(), s.lpEstPositions);
  std::copy(chain.etalons.begin(), chain.etalons.end(), s.lpEstEtalonNumbers);
  std::copy(chain.begins.begin(), chain.begins.end(), s.lpEstBegins);
  std::copy(chain.ends.begin(), chain.ends.end(), s.lpEstEnds);
}

// Marks the record and hands it back, so the LiteralRecord built from it in Round's initializer
// list copies the marked rows.
const engine::ChainsHeader& marked(engine::ChainsHeader& c) {
  markRows(c);
  return c;
}

// One round: the fixture the search runs on (s, record), an identical one for the literal run (e) and the
// literal copy of the chain record (expected); every entry of both records is marked, so that what a run
// leaves shows.
struct Round {
  // again is a copy of the generator taken before the first fixture is drawn, so literal is drawn
  // from the same state and comes out identical but with its own buffers; this rests on again
  // being declared before f and literal, and chains before expected.
  explicit Round(std::mt19937& random)
      : again(random),
        f(randomFixture(random)),
        literal(randomFixture(again)),
        chains(f.pretenders, static_cast<std::uint16_t>(f.series.header.wMaxPulses + f.extraWidth)),
        expected(marked(*chains.record)),
        s(f.series.header),
        e(literal.series.header),
        record(chains.record) {
    markDetected(s);
    markDetected(e);
  }

  std::mt19937 again;
  Fixture f, literal;
  Chains chains;
  LiteralRecord expected;
  engine::SeriesHeader& s;
  engine::SeriesHeader& e;
  engine::ChainsHeader* record;
};

// Runs `check` on `rounds` random rounds that have a pulse count to search for.
template <class Check>
void forEachRound(unsigned seed, int rounds, Check&& check) {
  std::mt19937 random(seed);
  for (int i = 0; i < rounds; ++i) {
    Round round(random);
    // Rounds whose fixture has no possible count are skipped, but their draws are still used up,
    // so later rounds keep their values.
    if (round.s.wImpulseQuantity > 0) check(round, i);
  }
}

void expectSameRecords(const Round& r, int i) {
  // Both the chain record and the series must match the literal run in every field.
  EXPECT_EQ(search_fixtures::snapshot(*r.record), r.expected.snapshot()) << i;
  EXPECT_EQ(search_fixtures::snapshot(r.s), search_fixtures::snapshot(r.e)) << i;
}

TEST(RecursionOracle, KnownCountEstimationAgreesInEveryFieldOfBothRecords) {
  int chainsFound = 0;
  forEachRound(9001, 600, [&](Round& r, int i) {
    const Fixture& f = r.f;
    r.expected.reset(r.s.wImpulseQuantity);
    // With no usable entry the record is only reset and the detected count is 0.
    if (f.usable.empty()) {
      r.e.wEstQuantity = 0;
    } else {
      const LiteralChain chain = literalRecursion(r.e, f.usable, f.Tmin, f.Tmax, f.level);
      if (chain.found) {
        // Only a found chain enters the record.
        r.expected.insert(chain.cost, {chain.etalons, chain.starts, chain.begins, chain.ends});
        writeDetected(r.e, chain);
        ++chainsFound;
      }
    }
    // This search returns 1 in every round; the records carry the outcome.
    ASSERT_EQ(engine::getPulseEstKnownCount(nullptr, f.table.table, static_cast<std::uint16_t>(f.list.size()),
                                            f.list.data(), f.Tmin, f.Tmax, f.level, r.record, &r.s),
              1);
    expectSameRecords(r, i);
  });
  EXPECT_GT(chainsFound, 300);
}

TEST(RecursionOracle, KnownCountRecognitionAgreesInEveryFieldOfBothRecords) {
  int recognised = 0;
  forEachRound(9002, 600, [&](Round& r, int i) {
    const Fixture& f = r.f;
    const std::uint16_t M = r.s.wImpulseQuantity;
    r.expected.reset(M);
    std::int32_t best = 9999999;
    std::int32_t winner = -1;
    for (const LiteralEtalon& entry : f.usable) {
      // Each usable entry is searched as a list of one, and its cost enters the record whether or
      // not a chain was traced, with its etalon number on every pulse and zeros elsewhere.
      const LiteralChain chain = literalRecursion(r.e, {entry}, f.Tmin, f.Tmax, f.level);
      const std::vector<std::int16_t> numbers(M, static_cast<std::int16_t>(entry.number)), zeros(M, 0);
      const int place = r.expected.insert(chain.cost, {numbers, zeros, zeros, zeros});
      // Only a found chain strictly cheaper than every earlier one becomes the winner, so among
      // equal costs the first entry wins.
      if (!(chain.cost < best) || !chain.found) continue;
      best = chain.cost;
      winner = entry.number;
      std::copy(chain.starts.begin(), chain.starts.end(), r.e.lpEstPositions);
      std::copy(chain.begins.begin(), chain.begins.end(), r.e.lpEstBegins);
      std::copy(chain.ends.begin(), chain.ends.end(), r.e.lpEstEnds);
      // A winner that did not fit into the record gets no positions written into it.
      if (place >= r.expected.wMaxSize) continue;
      // Only the winner's row gets its starts, begins and ends; a later insert shifts that row
      // along with the rest.
      std::copy(chain.starts.begin(), chain.starts.end(), r.expected.tables[1][place].begin());
      std::copy(chain.begins.begin(), chain.begins.end(), r.expected.tables[2][place].begin());
      std::copy(chain.ends.begin(), chain.ends.end(), r.expected.tables[3][place].begin());
    }
    if (winner >= 0) std::fill_n(r.e.lpEstEtalonNumbers, M, static_cast<std::int16_t>(winner));
    // The returned value must be the winning etalon number, or -1 when no entry traced a chain.
    r.e.wEstQuantity = winner >= 0 ? M : 0;
    recognised += winner >= 0;
    EXPECT_EQ(
        engine::recognizeEtalonKnownCount(nullptr, f.table.table, static_cast<std::uint16_t>(f.list.size()),
                                          f.list.data(), f.Tmin, f.Tmax, f.level, r.record, &r.s),
        winner)
        << i;
    expectSameRecords(r, i);
  });
  EXPECT_GT(recognised, 300);
}

// The tuple boundaries: a first tuple of a - s pulses (at most K), then tuples of a, the last one short.
void literalTuples(int K, int a, int s, engine::SeriesHeader& e) {
  // Example: K = 7, a = 3 and s = 1 give the tuples 1..2, 3..5 and 6..7; with s = 0 they are 1..3,
  // 4..6 and 7..7; when a - s is K or more, one tuple 1..K.
  int count = 0, m = std::min(a - s, K);
  e.lpTupleFirst[count] = 1;
  e.lpTupleLast[count++] = static_cast<std::int16_t>(m);
  while (m < K) {
    e.lpTupleFirst[count] = static_cast<std::int16_t>(m + 1);
    m = std::min(m + a, K);
    e.lpTupleLast[count++] = static_cast<std::int16_t>(m);
  }
  e.wTuplesQuantity = static_cast<std::uint16_t>(count);
}

// The known-count tuple searches over the pulse counts first..last: every entry shift of every count offered,
// each chain strictly cheaper than all before it detected. Returns the count of the detected chain, 0 when
// none.
int literalTupleShifts(Round& r, const std::vector<std::int32_t>& tuple, std::uint16_t mode, int first,
                       int last) {
  const Fixture& f = r.f;
  const int a = static_cast<int>(tuple.size());
  // Mode 1 tries the tuple as given; any other mode tries every rotation of it.
  const int shifts = mode == 1 ? 1 : a;
  std::int32_t best = 9999999;
  int detected = 0;
  for (int M = first; M <= last; ++M) {
    for (int shift = 0; shift < shifts; ++shift) {
      std::vector<std::vector<LiteralEtalon>> candidatesOf;
      for (int q = 0; q < M; ++q) {
        // Pulse q gets member (q + shift) % a; with a = 3 and shift 1 the pulses take members 1,
        // 2, 0, 1 and so on.
        const std::int32_t number = tuple[(q + shift) % a];
        const std::int16_t* samples = f.table.table[number - 1].lpData;
        candidatesOf.push_back({{std::vector<std::int16_t>(samples, samples + r.s.wImpulseSize), number}});
      }
      // These searches use windows from the formulas with the search's own spacing, not the stored
      // ones.
      const LiteralChain chain = literalRecursion(r.e, computedWindows(r.e, f.Tmin, f.Tmax, M), candidatesOf,
                                                  f.Tmin, f.Tmax, f.level);
      if (!chain.found) continue;
      // Every found chain enters the record, but a later count or shift of equal cost does not
      // replace the detected one.
      r.expected.insert(chain.cost, {chain.etalons, chain.starts, chain.begins, chain.ends});
      if (!(chain.cost < best)) continue;
      best = chain.cost;
      detected = M;
      writeDetected(r.e, chain);
      literalTuples(M, a, shift, r.e);
    }
  }
  return detected;
}

// A tuple of one to three members of the fixture's table, now and then one that names no etalon, and the
// proceeding mode.
struct TupleDraw {
  std::vector<std::int32_t> tuple;
  std::uint16_t mode = 1;
  bool followable = true;
};

TupleDraw drawTuple(std::mt19937& random, const Fixture& f) {
  TupleDraw d;
  const int members = 1 + static_cast<int>(random() % 3);
  for (int j = 0; j < members; ++j) {
    // With no usable entry every member is stray; one stray member makes the whole tuple
    // unfollowable.
    const bool stray = f.usable.empty() || random() % 8 == 0;
    d.tuple.push_back(stray ? 21 : f.usable[random() % f.usable.size()].number);
    d.followable = d.followable && !stray;
  }
  d.mode = static_cast<std::uint16_t>(1 + random() % 2);
  return d;
}

using TupleSearch = std::int32_t (*)(platform::Window*, const engine::PulseHeader*, std::uint32_t,
                                     const std::int32_t*, std::uint16_t, std::uint16_t, std::uint16_t,
                                     std::uint16_t, engine::ChainsHeader*, engine::SeriesHeader*);

void expectTupleSearch(Round& r, const TupleDraw& d, TupleSearch search, int i) {
  ASSERT_EQ(search(nullptr, r.f.table.table, static_cast<std::uint32_t>(d.tuple.size()), d.tuple.data(),
                   d.mode, r.f.Tmin, r.f.Tmax, r.f.level, r.record, &r.s),
            1);
  expectSameRecords(r, i);
}

TEST(RecursionOracle, KnownCountTuplesAgreeInEveryFieldOfBothRecords) {
  std::mt19937 draw(9003);
  int detected = 0;
  forEachRound(9004, 600, [&](Round& r, int i) {
    const TupleDraw d = drawTuple(draw, r.f);
    const std::uint16_t M = r.s.wImpulseQuantity;
    r.expected.reset(M);
    if (d.followable) {
      detected += literalTupleShifts(r, d.tuple, d.mode, M, M) > 0;
      // A followable tuple sets the detected count to M whether or not a chain was found.
      r.e.wEstQuantity = M;
    } else {
      r.e.wEstQuantity = 0;
      // An unfollowable tuple leaves no tuples and no detected pulses.
      r.e.wTuplesQuantity = 0;
    }
    expectTupleSearch(r, d, engine::getTuplesEstKnownCount, i);
  });
  EXPECT_GT(detected, 300);
}

TEST(RecursionOracle, TuplesOfEveryCountAgreeInEveryFieldOfBothRecords) {
  std::mt19937 draw(9005);
  int detected = 0;
  forEachRound(9006, 300, [&](Round& r, int i) {
    const TupleDraw d = drawTuple(draw, r.f);
    // The record is reset for wMaxPulses, the largest count searched.
    r.expected.reset(r.s.wMaxPulses);
    // Counts start at wMinPulses but never below 1.
    const int first = std::max<int>(r.s.wMinPulses, 1);
    r.e.wEstQuantity = static_cast<std::uint16_t>(
        d.followable ? literalTupleShifts(r, d.tuple, d.mode, first, r.s.wMaxPulses) : 0);
    detected += r.e.wEstQuantity > 0;
    expectTupleSearch(r, d, engine::getTuplesEstEachCount, i);
  });
  EXPECT_GT(detected, 150);
}

}  // namespace
