// The predecessor values of a whole row, and the starts that hold them, against a scan of every range: random
// rows with tie-heavy costs, costs at and around the start value, extreme costs that wrap when added, windows
// wider and narrower than a range, empty windows and spacings whose ranges are empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/search/range_minima.h"
#include "engine/wrapping.h"

namespace {

using engine::search::StartWindow;

struct Case {
  std::vector<std::int32_t> costs;
  std::vector<std::int32_t> row;
  StartWindow previous;
  StartWindow window;
  std::int32_t startValue = 0;
  std::int32_t Tmin = 1;
  std::int32_t Tmax = 1;
};

std::int32_t randomCost(std::mt19937& random, std::int32_t startValue) {
  switch (random() % 6) {
    case 0:
      return startValue + static_cast<std::int32_t>(random() % 3) - 1;
    case 1:
      return static_cast<std::int32_t>(random());  // any value, wrapping when added
    default:
      return static_cast<std::int32_t>(random() % 9) - 4;
  }
}

StartWindow randomWindow(std::mt19937& random, std::int32_t N) {
  const auto lo = static_cast<std::int32_t>(random() % N);
  const std::int32_t width = random() % 8 == 0 ? -1 : static_cast<std::int32_t>(random() % (N - lo));
  return StartWindow{lo, lo + width};
}

Case randomCase(std::mt19937& random) {
  Case c;
  const auto N = static_cast<std::int32_t>(60 + random() % 341);
  const std::int32_t startValues[] = {0, 999999, 99999999, 999999999, 3};
  c.startValue = startValues[random() % 5];
  c.Tmin = static_cast<std::int32_t>(1 + random() % 40);
  c.Tmax = random() % 10 == 0 ? c.Tmin - 1 - static_cast<std::int32_t>(random() % 3)
                              : c.Tmin + static_cast<std::int32_t>(random() % 60);
  for (std::int32_t s = 0; s < N; ++s) {
    c.costs.push_back(randomCost(random, c.startValue));
    c.row.push_back(randomCost(random, c.startValue));
  }
  c.previous = randomWindow(random, N);
  c.window = randomWindow(random, N);
  return c;
}

struct Scanned {
  std::int32_t value = 0;
  std::int32_t start = -1;
};

// What a plain scan of the range gives at t: the start value, replaced by every strictly smaller cost in
// range, and the start of the last replacement.
Scanned scanned(const Case& c, std::int32_t t) {
  Scanned best{c.startValue, -1};
  for (std::int32_t s = std::max(t - c.Tmax, c.previous.lo); s <= std::min(t - c.Tmin, c.previous.hi); ++s) {
    if (c.costs[static_cast<std::size_t>(s)] < best.value)
      best = Scanned{c.costs[static_cast<std::size_t>(s)], s};
  }
  return best;
}

TEST(RangeMinimaOracle, EveryStartOfThousandsOfRowsGetsTheValueOfAFullScan) {
  std::mt19937 random(20261216);
  int checkedStarts = 0;
  for (int round = 0; round < 4000; ++round) {
    Case c = randomCase(random);
    const auto N = c.costs.size();
    std::vector<std::int32_t> fromBlockStart(N, std::numeric_limits<std::int32_t>::min());
    std::vector<std::int32_t> toBlockEnd(N, std::numeric_limits<std::int32_t>::min());
    std::vector<std::int32_t> row = c.row;
    engine::search::addRangeMinima(c.costs.data(), c.previous, c.startValue, c.Tmin, c.Tmax, c.window,
                                   row.data(), {fromBlockStart.data(), toBlockEnd.data()});
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(N); ++t) {
      const auto i = static_cast<std::size_t>(t);
      const bool inWindow = t >= c.window.lo && t <= c.window.hi;
      const std::int32_t expected = inWindow ? engine::wrapAdd(scanned(c, t).value, c.row[i]) : c.row[i];
      ASSERT_EQ(row[i], expected) << "round " << round << " t " << t << " Tmin " << c.Tmin << " Tmax "
                                  << c.Tmax << " previous " << c.previous.lo << ".." << c.previous.hi;
      checkedStarts += inWindow ? 1 : 0;
    }
  }
  EXPECT_GT(checkedStarts, 100000);
}

// The first start of the least cost in the range at t, whatever that cost; -1 for an empty range.
std::int32_t firstLeastStart(const Case& c, std::int32_t t) {
  std::int32_t first = -1;
  for (std::int32_t s = std::max(t - c.Tmax, c.previous.lo); s <= std::min(t - c.Tmin, c.previous.hi); ++s) {
    if (first < 0 || c.costs[static_cast<std::size_t>(s)] < c.costs[static_cast<std::size_t>(first)])
      first = s;
  }
  return first;
}

// Every start of the window gets the value of a full scan and the first start of its range's least cost,
// which is the scan's start wherever that cost lies below the start value; the starts outside the window
// keep what they held.
TEST(RangeMinimaOracle, EveryStartOfThousandsOfRowsGetsTheStartOfAFullScan) {
  std::mt19937 random(20261217);
  int checkedStarts = 0;
  int tiedStarts = 0;
  constexpr std::int32_t kUnwritten = std::numeric_limits<std::int32_t>::min();
  for (int round = 0; round < 4000; ++round) {
    const Case c = randomCase(random);
    const auto N = c.costs.size();
    std::vector<std::int32_t> scratchRows(4 * N, kUnwritten);
    const engine::search::RangeStartScratch scratch{
        {scratchRows.data(), scratchRows.data() + N}, scratchRows.data() + 2 * N, scratchRows.data() + 3 * N};
    std::vector<std::int32_t> values(N, kUnwritten);
    std::vector<std::int16_t> starts(N, -7);
    engine::search::rangeMinimaWithStarts(c.costs.data(), c.previous, c.startValue, c.Tmin, c.Tmax, c.window,
                                          values.data(), starts.data(), scratch);
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(N); ++t) {
      const auto i = static_cast<std::size_t>(t);
      const bool inWindow = t >= c.window.lo && t <= c.window.hi;
      const Scanned expected = inWindow ? scanned(c, t) : Scanned{kUnwritten, -7};
      ASSERT_EQ(values[i], expected.value) << "round " << round << " t " << t;
      ASSERT_EQ(starts[i], inWindow ? firstLeastStart(c, t) : -7)
          << "round " << round << " t " << t << " Tmin " << c.Tmin << " Tmax " << c.Tmax << " previous "
          << c.previous.lo << ".." << c.previous.hi;
      if (!inWindow) continue;
      const bool below = starts[i] >= 0 && c.costs[static_cast<std::size_t>(starts[i])] < c.startValue;
      ASSERT_EQ(below ? starts[i] : -1, expected.start) << "round " << round << " t " << t;
      ++checkedStarts;
      if (expected.start >= 0) {
        const auto least = static_cast<std::size_t>(expected.start);
        tiedStarts +=
            std::count(c.costs.begin() + static_cast<std::ptrdiff_t>(least),
                       c.costs.begin() + std::min<std::ptrdiff_t>(
                                             t - c.Tmin + 1, static_cast<std::ptrdiff_t>(c.previous.hi + 1)),
                       c.costs[least]) > 1
                ? 1
                : 0;
      }
    }
  }
  EXPECT_GT(checkedStarts, 100000);
  // Thousands of ranges hold their least cost more than once, so the first start must be the one kept.
  EXPECT_GT(tiedStarts, 3000);
}

}  // namespace
