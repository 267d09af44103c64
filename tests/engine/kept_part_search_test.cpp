// The kept-part search the searches call: every search reaches its kept parts through it, so that the
// oracle test and the benchmark run each search on the literal sum throughout, and a scope changes it for
// its own thread alone and only while it lives.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "engine/search/kept_part_search.h"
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

const KeptPartSearch kCountingKeptParts{
    [](const engine::search::Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
       const std::int16_t* x, std::int32_t t, std::uint16_t L) {
      ++calls.atStart;
      return engine::search::bestKeptPart(list, listSize, first, count, x, t, L);
    },
    [](const engine::search::Candidate* list, std::size_t listSize, std::size_t first, std::size_t count,
       const std::int16_t* x, engine::search::StartWindow starts, std::uint16_t L,
       const engine::search::KeptPartRows& out) {
      ++calls.overStarts;
      engine::search::bestKeptParts(list, listSize, first, count, x, starts, L, out);
    }};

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

TEST(KeptPartSearch, EverySearchTakesItsKeptPartsFromTheSearchInPlace) {
  testing_support::MessageRecorder recorder;
  const search_runs::Problem problem = smallProblem();
  for (int s = 0; s < search_runs::kSearchCount; ++s) {
    const auto search = static_cast<search_runs::Search>(s);
    SCOPED_TRACE(search_runs::searchName(search));
    calls = {};
    const search_runs::Outcome counted = search_runs::run(search, problem, kCountingKeptParts);
    EXPECT_GT(calls.atStart + calls.overStarts, 0);
    // Counting changes nothing, and the literal sum gives the same.
    const search_runs::Outcome own = search_runs::run(search, problem);
    EXPECT_EQ(counted.result, own.result);
    EXPECT_EQ(counted.fields, own.fields);
    const search_runs::Outcome literal = search_runs::run(search, problem, reference::kLiteralKeptParts);
    EXPECT_EQ(literal.fields, own.fields);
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
