// The O(L) best kept part against reference::literalBestKeptPart: first directly at every start of many
// random fixtures, one start at a time and over ranges of starts, then through every search, each run once
// on the engine's kept-part search and once on the literal one, with every field both records hold
// compared. Samples are small integers, so that equal costs and equal energies are common; a share of the
// fixtures uses the full sample range, where the sums wrap; spacings run from tight (Tmin = Tmax) to ones no
// chain fits.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/search/best_kept_part.h"
#include "engine/search/search_candidates.h"
#include "engine/search/start_windows.h"
#include "reference/literal_kept_part.h"
#include "reference/search_runs.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::search::Candidate;
using engine::search::KeptPart;
using search_runs::Problem;
using search_runs::Search;

class Draw {
 public:
  explicit Draw(std::uint32_t seed) : random_(seed) {}
  int operator()(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  std::int16_t sample(bool wide) {
    return static_cast<std::int16_t>(wide ? (*this)(-32768, 32767) : (*this)(-3, 3));
  }
  // Every level 0..100, with 100 and levels above it drawn more often.
  std::uint16_t level() {
    const int pick = (*this)(0, 11);
    if (pick == 10) return 100;
    if (pick == 11) return static_cast<std::uint16_t>((*this)(101, 300));
    return static_cast<std::uint16_t>((*this)(0, 100));
  }

 private:
  std::mt19937 random_;
};

std::vector<std::int16_t> samples(Draw& draw, int count, bool wide) {
  std::vector<std::int16_t> values(static_cast<std::size_t>(count));
  for (std::int16_t& v : values) v = draw.sample(wide);
  return values;
}

// Candidates over their own samples and prefix tables.
struct CandidateSet {
  std::vector<std::vector<std::int16_t>> samples;
  std::vector<std::vector<std::int32_t>> prefix;
  std::vector<Candidate> list;

  CandidateSet(Draw& draw, int count, std::uint16_t L, std::uint16_t level, bool wide) {
    for (int j = 0; j < count; ++j) {
      samples.push_back(::samples(draw, L, wide));
      prefix.emplace_back(L + 1);
    }
    for (int j = 0; j < count; ++j) {
      list.push_back(engine::search::candidateOf(samples[j].data(), L, level, prefix[j].data(),
                                                 static_cast<std::int16_t>(j + 1)));
    }
  }
};

void expectSamePart(const KeptPart& fast, const KeptPart& literal) {
  ASSERT_EQ(fast.cost, literal.cost);
  ASSERT_EQ(fast.candidate, literal.candidate);
  ASSERT_EQ(fast.b, literal.b);
  ASSERT_EQ(fast.f, literal.f);
}

// Candidates, a series and which candidates a search at one start takes, all drawn.
struct PartFixture {
  std::uint16_t L;
  int N;
  std::uint16_t level;
  bool wide;
  CandidateSet set;
  std::vector<std::int16_t> x;
  std::size_t size;
  std::size_t first;
  std::size_t count;

  PartFixture(Draw& draw, int fixture, std::uint16_t pulse, int seriesLength)
      : L(pulse),
        N(seriesLength),
        level(draw.level()),
        wide(fixture % 8 == 0),
        set(draw, draw(1, 4), L, level, wide),
        x(samples(draw, N, wide)),
        size(set.list.size()),
        first(static_cast<std::size_t>(draw(0, static_cast<int>(size) - 1))),
        count(static_cast<std::size_t>(draw(1, static_cast<int>(size)))) {}

  KeptPart literalAt(std::int32_t t) const {
    return reference::literalBestKeptPart(set.list.data(), size, first, count, x.data(), t, L);
  }
};

testing::Message describe(int fixture, const PartFixture& f) {
  return testing::Message() << "fixture " << fixture << ": L " << f.L << ", level " << f.level << ", "
                            << f.size << " candidates from " << f.first << ", " << f.count << " taken";
}

TEST(KeptPartOracle, EveryStartOfThousandsOfFixturesGivesTheLiteralPart) {
  Draw draw(20261216);
  for (int fixture = 0; fixture < 3000; ++fixture) {
    const auto L = static_cast<std::uint16_t>(draw(3, 20));
    const PartFixture f(draw, fixture, L, draw(60, 400));
    SCOPED_TRACE(describe(fixture, f));
    for (std::int32_t t = 0; t + L <= f.N; ++t) {
      const KeptPart fast =
          engine::search::bestKeptPart(f.set.list.data(), f.size, f.first, f.count, f.x.data(), t, L);
      expectSamePart(fast, f.literalAt(t));
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// Pulses longer than the lanes' tables now and then, so that the search at one start takes over.
void expectLiteralPartsOverRanges(std::uint32_t seed, int fixtures) {
  Draw draw(seed);
  for (int fixture = 0; fixture < fixtures; ++fixture) {
    const auto L = static_cast<std::uint16_t>(draw(3, fixture % 50 == 0 ? 70 : 20));
    const PartFixture f(draw, fixture, L, draw(L + 60, L + 400));
    const int N = f.N;
    const int lo = draw(0, N - L);
    const engine::search::StartWindow starts{lo, draw(lo - 1, N - L)};
    SCOPED_TRACE(describe(fixture, f) << ", starts " << starts.lo << ".." << starts.hi);
    // Entries outside the range must stay as they were.
    // The rows with ranges, and rows of costs and candidates alone.
    std::vector<std::int32_t> cost(N, -7), candidate(N, -7), begins(N, -7), ends(N, -7);
    std::vector<std::int32_t> costOnly(N, -7), candidateOnly(N, -7);
    engine::search::bestKeptParts(f.set.list.data(), f.size, f.first, f.count, f.x.data(), starts, L,
                                  {cost.data(), candidate.data(), begins.data(), ends.data()});
    engine::search::bestKeptParts(f.set.list.data(), f.size, f.first, f.count, f.x.data(), starts, L,
                                  {costOnly.data(), candidateOnly.data(), nullptr, nullptr});
    for (std::int32_t t = 0; t + L <= N; ++t) {
      if (t < starts.lo || t > starts.hi) {
        for (const auto* row : {&cost, &candidate, &begins, &ends, &costOnly, &candidateOnly}) {
          ASSERT_EQ((*row)[t], -7);
        }
        continue;
      }
      const KeptPart literal = f.literalAt(t);
      const KeptPart fast{cost[t], candidate[t], static_cast<std::int16_t>(begins[t]),
                          static_cast<std::int16_t>(ends[t])};
      expectSamePart(fast, literal);
      ASSERT_EQ(costOnly[t], literal.cost);
      ASSERT_EQ(candidateOnly[t], literal.candidate);
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(KeptPartOracle, EveryRangeOfStartsGivesTheLiteralPartAtEachStart) {
  expectLiteralPartsOverRanges(20261217, 3000);
}

// Each narrower build of the lane loops, which the processor may not need, gives the same parts. (A build
// the processor cannot run leaves the narrower ones to be taken.)
TEST(KeptPartOracle, EveryNarrowerBuildGivesTheLiteralPartsToo) {
  using engine::search::LaneBuild;
  for (const LaneBuild widest : {LaneBuild::kBase, LaneBuild::kAvx2}) {
    SCOPED_TRACE(static_cast<int>(widest));
    engine::search::useLaneBuilds(widest);
    expectLiteralPartsOverRanges(20261218 + static_cast<std::uint32_t>(widest), 2000);
  }
  engine::search::useLaneBuilds(LaneBuild::kAvx512);
}

// A series of N samples with pulses of L samples; the searches are given the series' own spacing, a tight
// one, or (now and then) another one, which may let no chain through.
Problem randomProblem(Draw& draw, int fixture) {
  Problem p;
  p.L = static_cast<std::uint16_t>(draw(3, 20));
  const int N = draw(60, 400);
  const bool wide = fixture % 10 == 0;
  p.seriesTmin = static_cast<std::uint16_t>(draw(std::max(1, p.L / 2), p.L + 12));
  p.seriesTmax =
      static_cast<std::uint16_t>(std::max<int>(p.seriesTmin, p.L) + (draw(0, 3) == 0 ? 0 : draw(0, 40)));
  p.Tmin = p.seriesTmin;
  p.Tmax = p.seriesTmax;
  if (draw(0, 4) == 0) {
    p.Tmin = static_cast<std::uint16_t>(draw(1, p.L + 12));
    p.Tmax = static_cast<std::uint16_t>(draw(std::max(1, p.L - 2), p.L + 30));
  }
  p.level = draw.level();
  const int etalons = draw(1, 4);
  for (int e = 0; e < etalons; ++e) p.etalons.push_back(samples(draw, p.L, wide));
  p.x = samples(draw, N, wide);
  const int maxPulses = (N - p.L) / p.seriesTmin + 1;
  p.pulses = static_cast<std::uint16_t>(draw(1, std::min(maxPulses, 12)));
  p.proceedingMode = static_cast<std::uint16_t>(draw(1, 2));
  for (int i = draw(1, 4); i > 0; --i) p.list.push_back(static_cast<std::uint16_t>(draw(1, etalons)));
  for (int k = draw(1, 3); k > 0; --k) {
    std::vector<std::int32_t> tuple;
    for (int j = draw(1, 4); j > 0; --j) tuple.push_back(draw(1, etalons));
    p.tuples.push_back(tuple);
  }
  return p;
}

TEST(KeptPartOracle, EverySearchWritesWhatItWritesOnTheLiteralPartSearch) {
  testing_support::MessageRecorder recorder;  // refusals of spacings no chain fits
  Draw draw(611);
  for (int fixture = 0; fixture < 160; ++fixture) {
    const Problem problem = randomProblem(draw, fixture);
    for (int s = 0; s < search_runs::kSearchCount; ++s) {
      const auto search = static_cast<Search>(s);
      SCOPED_TRACE(testing::Message()
                   << "fixture " << fixture << ", " << search_runs::searchName(search) << ": N "
                   << problem.x.size() << ", L " << problem.L << ", Tmin " << problem.Tmin << ", Tmax "
                   << problem.Tmax << ", level " << problem.level);
      const search_runs::Outcome fast = search_runs::run(search, problem);
      const search_runs::Outcome literal = search_runs::run(search, problem, reference::kLiteralKeptParts);
      ASSERT_EQ(fast.result, literal.result);
      ASSERT_EQ(fast.fields, literal.fields);
    }
    recorder.clear();
  }
}

}  // namespace
