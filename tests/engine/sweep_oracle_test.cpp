// The searches for a count to be found against a plain reading of their rules: start sets as point sets
// built window by window, the three passes over plain sorted sets, and the ranked list as a sorted vector.
// Random tie-heavy fixtures must agree in every pretender and every detected field.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "engine/searches.h"
#include "engine/wrapping.h"
#include "tests/engine/search_fixtures.h"

namespace {

using search_fixtures::Chains;
using search_fixtures::CustomTable;
using search_fixtures::Pulse;
using search_fixtures::SeriesFixture;

// A chain as the oracle builds it: its summed cost, and its pulses from first to last.
struct OracleChain {
  std::int32_t cost;
  std::vector<Pulse> pulses;
};

// The cheapest fit at one start: its cost, the index of the etalon in the given list, and the
// sample range b..f of that etalon that is used.
struct Part {
  std::int32_t cost;
  int candidate;
  int b, f;
};

// Sums p[k] * (p[k] - 2 * x[t + k]) over k in b..f, which per sample is (p - x)^2 - x^2, the
// squared distance less the sample's own square; the sums use wrapAdd and wrapMul, not plain int
// arithmetic.
std::int32_t partCost(const std::vector<std::int16_t>& p, const std::int16_t* x, int t, int b, int f) {
  std::int32_t sum = 0;
  for (int k = b; k <= f; ++k) sum = engine::wrapAdd(sum, engine::wrapMul(p[k], p[k] - 2 * x[t + k]));
  return sum;
}

Part bestPart(const std::vector<std::vector<std::int16_t>>& etalons, std::uint16_t level,
              const std::int16_t* x, int t, int L) {
  // Replaced at j == 0, so candidate -1 remains only when there are no etalons.
  Part best{0, -1, 0, 0};
  for (std::size_t j = 0; j < etalons.size(); ++j) {
    const auto& p = etalons[j];
    std::int32_t energy = 0;
    for (int k = 0; k < L; ++k) energy += p[k] * p[k];
    // A proper range competes only if its energy is above level percent of the whole; at level 100
    // no proper range passes, so only whole windows compete.
    const std::int32_t threshold = energy * level / 100;
    const std::int32_t whole = partCost(p, x, t, 0, L - 1);
    // Strict < keeps the first of equal costs: earlier etalons first, then the whole window, then
    // ranges ordered by b and then f.
    if (j == 0 || whole < best.cost) best = {whole, static_cast<int>(j), 0, L - 1};
    for (int b = 0; b < L; ++b) {
      for (int f = b; f < L; ++f) {
        std::int32_t e = 0;
        for (int k = b; k <= f; ++k) e += p[k] * p[k];
        if (e <= threshold) continue;
        const std::int32_t c = partCost(p, x, t, b, f);
        if (c < best.cost) best = {c, static_cast<int>(j), b, f};
      }
    }
  }
  return best;
}

// Collects the starts at which pulse r of an M-pulse chain can sit, for every M from wMinPulses to
// wMaxPulses: which 0 keeps first pulses only, 1 later pulses only, 2 last pulses only.
std::set<int> windowPoints(const engine::SeriesHeader& s, std::uint16_t Tmin, std::uint16_t Tmax, int which) {
  std::set<int> points;
  const int N = static_cast<int>(s.dwSeriesSize), L = s.wImpulseSize;
  for (int M = s.wMinPulses; M <= s.wMaxPulses; ++M) {
    for (int r = 0; r < M; ++r) {
      if (which == 0 ? r != 0 : which == 1 ? r == 0 : r != M - 1) continue;
      // Example: N 20, L 2, Tmin 3, Tmax 6, M 4, r 0 give lo = max(0, 20 - 24) = 0 and hi = min(6
      // - 2, 20 - 2 - 9) = 4.
      const int lo = std::max(Tmin * r, N - Tmax * (M - r));
      const int hi = std::min(Tmax * (r + 1) - L, N - L - Tmin * (M - 1 - r));
      for (int t = lo; t <= hi; ++t) points.insert(t);
    }
  }
  return points;
}

// The chains offered at the ends, in end order, for the given candidates; etalon numbers are numbers[j].
std::vector<OracleChain> sweepChains(const engine::SeriesHeader& s, std::uint16_t Tmin, std::uint16_t Tmax,
                                     const std::vector<std::vector<std::int16_t>>& etalons,
                                     const std::vector<int>& numbers, std::uint16_t level) {
  const int N = static_cast<int>(s.dwSeriesSize), L = s.wImpulseSize;
  const std::set<int> minus = windowPoints(s, Tmin, Tmax, 0), tilda = windowPoints(s, Tmin, Tmax, 1),
                      plus = windowPoints(s, Tmin, Tmax, 2);
  // 99999999 marks starts that no pass has filled; G is the best part cost at a start, Q the best
  // chain cost ending there, and back its predecessor.
  std::vector<std::int32_t> G(N, 99999999), Q(N, 99999999), back(N, 99999999);
  std::vector<int> etalon(N, 0), B(N, 0), F(N, L - 1);
  for (int t = 0; t < N; ++t) {
    if (!minus.count(t) && !tilda.count(t)) continue;
    const Part part = bestPart(etalons, level, s.lpNoisyData, t, L);
    G[t] = part.cost;
    etalon[t] = part.candidate;
    B[t] = part.b;
    F[t] = part.f;
  }
  for (int t : minus) {
    // Starts that can only be first pulses open a chain; back -1 ends the walk.
    if (!tilda.count(t)) Q[t] = G[t], back[t] = -1;
  }
  // Takes the cheapest Q among the starts Tmin to Tmax earlier, the first on ties, if it is below
  // value. value 0 lets a start open its own chain unless a predecessor chain is negative, and
  // 99999999 makes a later-only start take a predecessor; predecessor -2 also ends the walk.
  auto extend = [&](int t, std::int32_t value) {
    int predecessor = -2;
    for (int s2 = std::max(0, t - Tmax); s2 <= t - Tmin; ++s2) {
      if (Q[s2] < value) value = Q[s2], predecessor = s2;
    }
    Q[t] = engine::wrapAdd(value, G[t]);
    back[t] = predecessor;
  };
  for (int t : minus) {
    if (tilda.count(t)) extend(t, 0);
  }
  for (int t : tilda) {
    if (!minus.count(t)) extend(t, 99999999);
  }
  std::vector<OracleChain> chains;
  // Each possible last pulse yields one chain, walked back through back and rebuilt front to back.
  for (int end : plus) {
    OracleChain chain{Q[end], {}};
    for (int t = end; t >= 0; t = back[t]) {
      chain.pulses.insert(chain.pulses.begin(),
                          Pulse{static_cast<std::int16_t>(numbers[etalon[t]]), static_cast<std::int16_t>(t),
                                static_cast<std::int16_t>(B[t]), static_cast<std::int16_t>(F[t])});
    }
    chains.push_back(chain);
  }
  return chains;
}

// Inserts after every entry of equal or lower cost, so earlier chains win ties; for example,
// capacity 4 with costs 1, 3, 3, 5 and a new 3 gives 1, 3, 3, 3.
void rank(std::vector<OracleChain>& ranked, const OracleChain& chain, std::size_t capacity) {
  std::size_t place = 0;
  while (place < ranked.size() && ranked[place].cost <= chain.cost) ++place;
  if (place >= capacity) return;
  ranked.insert(ranked.begin() + static_cast<std::ptrdiff_t>(place), chain);
  if (ranked.size() > capacity) ranked.pop_back();
}

struct Fixture {
  SeriesFixture series;
  CustomTable table;
  std::vector<std::vector<std::int16_t>> etalons;
  std::vector<std::uint16_t> list;
  std::uint16_t Tmin, Tmax, level;
};

Fixture randomFixture(std::mt19937& random) {
  // Short lengths, narrow gaps, noise from -3 to 3 and samples from -2 to 2 make equal costs
  // common.
  const auto L = static_cast<std::uint16_t>(1 + random() % 3);
  const auto Tmin = static_cast<std::uint16_t>(1 + random() % (L + 2));
  const auto Tmax = static_cast<std::uint16_t>(std::max<int>(Tmin, L) + random() % 5);
  const auto N = static_cast<std::uint32_t>(L + 6 + random() % 30);
  const std::uint16_t levels[] = {0, 50, 75, 100};
  Fixture f{SeriesFixture(N, L, Tmin, Tmax), {}, {}, {}, Tmin, Tmax, levels[random() % 4]};
  for (std::uint32_t t = 0; t < N; ++t) f.series.setNoisy(t, static_cast<std::int16_t>(random() % 7 - 3));
  const int count = 1 + static_cast<int>(random() % 3);
  for (int j = 0; j < count; ++j) {
    std::vector<std::int16_t> samples(L);
    for (auto& s : samples) s = static_cast<std::int16_t>(random() % 5 - 2);
    // Etalons are numbered from 1 in both the table and the list.
    f.table.set(j + 1, samples);
    f.etalons.push_back(samples);
    f.list.push_back(static_cast<std::uint16_t>(j + 1));
  }
  return f;
}

void expectRanked(const engine::ChainsHeader& chains, const std::vector<OracleChain>& ranked, int round) {
  ASSERT_EQ(chains.wPretenders, ranked.size()) << round;
  for (std::uint16_t i = 0; i < chains.wPretenders; ++i) {
    EXPECT_EQ(chains.distance[i], ranked[i].cost) << round << " pretender " << i;
    EXPECT_EQ(search_fixtures::pretender(chains, i), ranked[i].pulses) << round << " pretender " << i;
  }
}

TEST(SweepOracle, UnknownCountAgreesInEveryPretenderAndDetectedField) {
  std::mt19937 random(2024);
  int multiPulse = 0;
  for (int round = 0; round < 300; ++round) {
    Fixture f = randomFixture(random);
    const engine::SeriesHeader& s = f.series.header;
    Chains chains(4, s.wMaxPulses);
    engine::getPulseEstUnknownCount(nullptr, f.table.table, static_cast<std::uint16_t>(f.list.size()),
                                    f.list.data(), f.Tmin, f.Tmax, f.level, chains.record, &f.series.header);
    std::vector<int> numbers(f.list.begin(), f.list.end());
    std::vector<OracleChain> ranked;
    for (const OracleChain& chain : sweepChains(s, f.Tmin, f.Tmax, f.etalons, numbers, f.level)) {
      rank(ranked, chain, 4);
    }
    expectRanked(*chains.record, ranked, round);
    const std::vector<Pulse> detected = ranked.empty() ? std::vector<Pulse>{} : ranked[0].pulses;
    EXPECT_EQ(search_fixtures::detected(s), detected) << round;
    EXPECT_EQ(chains.record->wSeekingPulsesQuantity, detected.size()) << round;
    // Counts rounds with a full ranking and a multi-pulse winner, so the check below shows that
    // the fixtures reach real chains.
    if (detected.size() > 1 && ranked.size() == 4) ++multiPulse;
  }
  EXPECT_GT(multiPulse, 150);
}

TEST(SweepOracle, RecognitionAgreesInEveryPretenderAndTheWinner) {
  std::mt19937 random(4048);
  for (int round = 0; round < 300; ++round) {
    Fixture f = randomFixture(random);
    const engine::SeriesHeader& s = f.series.header;
    Chains chains(4, s.wMaxPulses);
    const std::uint16_t result = engine::recognizeEtalonUnknownCount(
        nullptr, f.table.table, static_cast<std::uint16_t>(f.list.size()), f.list.data(), f.Tmin, f.Tmax,
        f.level, chains.record, &f.series.header);
    std::vector<OracleChain> ranked;
    // Starts below the 99999999 of unfilled starts, so an etalon whose cheapest chain carries that
    // cost does not win; with no winner, the result is compared with -1 cast to 16 bits.
    std::int32_t best = 9999999;
    int winner = -1;
    for (std::size_t e = 0; e < f.list.size(); ++e) {
      std::int32_t cheapest = 99999999;
      for (const OracleChain& chain :
           sweepChains(s, f.Tmin, f.Tmax, {f.etalons[e]}, {static_cast<int>(f.list[e])}, f.level)) {
        cheapest = std::min(cheapest, chain.cost);
        rank(ranked, chain, 4);
      }
      // Strict < keeps the first etalon with the lowest cost.
      if (cheapest < best) best = cheapest, winner = f.list[e];
    }
    EXPECT_EQ(result, static_cast<std::uint16_t>(winner)) << round;
    expectRanked(*chains.record, ranked, round);
    const std::vector<Pulse> detected =
        winner < 0 || ranked.empty() ? std::vector<Pulse>{} : ranked[0].pulses;
    EXPECT_EQ(search_fixtures::detected(s), detected) << round;
  }
}

}  // namespace
