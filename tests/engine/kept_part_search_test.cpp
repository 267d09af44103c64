// The kept-part search the searches call: every search reaches its kept parts through it, so that the
// oracle test and the benchmark run each search on the literal sum throughout, and a scope changes it for
// its own thread alone and only while it lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <thread>

#include "engine/search/kept_part_search.h"
#include "engine/wrapping.h"
#include "reference/literal_kept_part.h"
#include "reference/search_runs.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::search::KeptPartSearch;
using engine::search::keptPartSearch;
using engine::search::KeptPartSearchScope;

// The engine's own parts, with each call of either kind counted.
struct Calls {
  int atStart = 0;
  int overStarts = 0;
};
Calls calls;

engine::search::KeptPart countedAtStart(const engine::search::Candidate* list, std::size_t listSize,
                                        std::size_t first, std::size_t count, const std::int16_t* x,
                                        std::int32_t t, std::uint16_t L) {
  ++calls.atStart;
  return engine::search::bestKeptPart(list, listSize, first, count, x, t, L);
}

void countedOverStarts(const engine::search::Candidate* list, std::size_t listSize, std::size_t first,
                       std::size_t count, const std::int16_t* x, engine::search::StartWindow starts,
                       std::uint16_t L, const engine::search::KeptPartRows& out) {
  ++calls.overStarts;
  engine::search::bestKeptParts(list, listSize, first, count, x, starts, L, out);
}

const KeptPartSearch kCountingKeptParts{countedAtStart, countedOverStarts};

// A part that a search which takes it cannot write as the engine's: a cost one higher and a range of a
// single sample that the engine's part does not have, still inside the etalon.
void mark(std::int32_t& cost, std::int32_t& b, std::int32_t& f, std::uint16_t L) {
  cost = engine::wrapAdd(cost, 1);
  if (b != f) {
    b = f;
  } else {
    b = f = (f + 1) % L;
  }
}

engine::search::KeptPart markedAtStart(const engine::search::Candidate* list, std::size_t listSize,
                                       std::size_t first, std::size_t count, const std::int16_t* x,
                                       std::int32_t t, std::uint16_t L) {
  engine::search::KeptPart part = countedAtStart(list, listSize, first, count, x, t, L);
  std::int32_t b = part.b;
  std::int32_t f = part.f;
  mark(part.cost, b, f, L);
  part.b = static_cast<std::int16_t>(b);
  part.f = static_cast<std::int16_t>(f);
  return part;
}

void markedOverStarts(const engine::search::Candidate* list, std::size_t listSize, std::size_t first,
                      std::size_t count, const std::int16_t* x, engine::search::StartWindow starts,
                      std::uint16_t L, const engine::search::KeptPartRows& out) {
  countedOverStarts(list, listSize, first, count, x, starts, L, out);
  for (std::int32_t t = starts.lo; t <= starts.hi; ++t) {
    std::int32_t unused = 0;
    mark(out.cost[t], out.b != nullptr ? out.b[t] : unused, out.f != nullptr ? out.f[t] : unused, L);
  }
}

// Either kind of part marked, the other the engine's own.
const KeptPartSearch kMarkedAtStart{markedAtStart, countedOverStarts};
const KeptPartSearch kMarkedOverStarts{countedAtStart, markedOverStarts};

// Two etalons of 4 samples, five pulses of them in 64 samples, spacing 8 to 14.
search_runs::Problem smallProblem() {
  search_runs::Problem p;
  p.etalons = {{5, -3, 4, 1}, {-2, 6, 0, -4}};
  for (int i = 0; i < 64; ++i) p.x.push_back(static_cast<std::int16_t>((i * 7) % 11 - 5));
  p.L = 4;
  p.Tmin = p.seriesTmin = 8;
  p.Tmax = p.seriesTmax = 14;
  p.level = 60;
  p.pulses = 5;
  p.proceedingMode = 2;
  p.list = {1, 2};
  p.tuples = {{1, 2}, {2, 2, 1}};
  return p;
}

// Which kinds of part each search takes on the small problem: the ranges of the chosen pulses at their
// starts, the costs over a window of starts.
struct Takes {
  search_runs::Search search;
  bool atStart;
  bool overStarts;
};
constexpr Takes kTakes[] = {
    {search_runs::Search::kPulseEstKnownCount, true, true},
    {search_runs::Search::kTuplesEstKnownCount, false, true},
    {search_runs::Search::kTuplesEstEachCount, false, true},
    {search_runs::Search::kPulseEstUnknownCount, true, true},
    {search_runs::Search::kRecognizeEtalonKnownCount, true, true},
    {search_runs::Search::kRecognizeEtalonUnknownCount, true, true},
    {search_runs::Search::kTuplesDetection, true, true},
    {search_runs::Search::kRecognizeTupleKnownCount, false, true},
    {search_runs::Search::kRecognizeTupleUnknownCount, false, true},
    {search_runs::Search::kRecognizeTupleEachCount, false, true},
};
static_assert(std::size(kTakes) == search_runs::kSearchCount);

bool sameOutcome(const search_runs::Outcome& a, const search_runs::Outcome& b) {
  return a.result == b.result && a.fields == b.fields;
}

TEST(KeptPartSearch, EverySearchTakesItsKeptPartsFromTheSearchInPlace) {
  testing_support::MessageRecorder recorder;
  const search_runs::Problem problem = smallProblem();
  for (const Takes& takes : kTakes) {
    SCOPED_TRACE(search_runs::searchName(takes.search));
    const search_runs::Outcome own = search_runs::run(takes.search, problem);
    calls = {};
    const search_runs::Outcome counted = search_runs::run(takes.search, problem, kCountingKeptParts);
    EXPECT_EQ(calls.atStart > 0, takes.atStart);
    EXPECT_EQ(calls.overStarts > 0, takes.overStarts);
    // Counting changes nothing, and the literal sum gives the same.
    EXPECT_EQ(counted.result, own.result);
    EXPECT_EQ(counted.fields, own.fields);
    const search_runs::Outcome literal =
        search_runs::run(takes.search, problem, reference::kLiteralKeptParts);
    EXPECT_EQ(literal.fields, own.fields);
    // What the search writes comes from the parts in place: marked, they show in it. A search that takes a
    // kind of part around the seam where it takes it at all writes the engine's own.
    if (takes.atStart) {
      EXPECT_FALSE(sameOutcome(search_runs::run(takes.search, problem, kMarkedAtStart), own));
    }
    if (takes.overStarts) {
      EXPECT_FALSE(sameOutcome(search_runs::run(takes.search, problem, kMarkedOverStarts), own));
    }
    EXPECT_TRUE(recorder.messages().empty());
  }
}

TEST(KeptPartSearch, AScopeChangesTheSearchOfItsOwnThreadWhileItLives) {
  EXPECT_EQ(&keptPartSearch(), &engine::search::kEngineKeptParts);
  {
    const KeptPartSearchScope outer(reference::kLiteralKeptParts);
    EXPECT_EQ(&keptPartSearch(), &reference::kLiteralKeptParts);
    const KeptPartSearch* onAnother = nullptr;
    std::thread([&] { onAnother = &keptPartSearch(); }).join();
    EXPECT_EQ(onAnother, &engine::search::kEngineKeptParts);
    {
      const KeptPartSearchScope inner(kCountingKeptParts);
      EXPECT_EQ(&keptPartSearch(), &kCountingKeptParts);
    }
    EXPECT_EQ(&keptPartSearch(), &reference::kLiteralKeptParts);
  }
  EXPECT_EQ(&keptPartSearch(), &engine::search::kEngineKeptParts);
}

}  // namespace
