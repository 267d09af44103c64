// The tuple searches with a count to be found against a plain reading of their rules: start sets as flags per
// start, every minimum a scan in ascending order, on many small random fixtures with tie-heavy samples, every
// saved-energy level and tight spacings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "engine/tuple_searches.h"
#include "engine/wrapping.h"
#include "tests/engine/tuple_fixtures.h"

namespace {

using engine::wrapAdd;
using tuple_fixtures::ChainsRecord;
using tuple_fixtures::head;
using tuple_fixtures::SeriesRecord;

// The sentinel cost that detection gives to cells without a usable predecessor and to the final
// choice before any end is found. A chain left at this cost has no pulses.
constexpr std::int32_t kSweep = 99999999;
// The starting value of every minimum in the recognition with a count to be found.
constexpr std::int32_t kRecognition = 999999999;

// The cost of one pulse, with the sub-range b..f of etalon samples it keeps.
struct Part {
  std::int32_t cost = 0;
  std::int32_t b = 0;
  std::int32_t f = 0;
};

// The etalon for number n is etalons[n-1]. level is a percentage of an etalon's energy, and
// Mmin..Mmax are the counts the series record allows.
struct Problem {
  std::vector<std::int16_t> x;
  std::vector<std::vector<std::int16_t>> etalons;  // numbers 1..
  int L = 0;
  int Tmin = 0;
  int Tmax = 0;
  int level = 0;
  int Mmin = 0;
  int Mmax = 0;
  // A start t fits a whole pulse when t+L does not exceed N, so there are N-L+1 starts.
  int starts() const { return static_cast<int>(x.size()) - L + 1; }
};

std::int32_t wrapped(std::int64_t value) {
  // Reduces the 64-bit sum modulo 2^32 into int32, the way 32-bit cost arithmetic wraps.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// The cost over b..f is the sum of p[k]*(p[k]-2*x[t+k]), which is ||p-x||^2 minus ||x||^2 on that
// range. The whole etalon is the default, and a sub-range replaces it only if its energy exceeds
// level% of the total and its cost is strictly lower. Ties keep the earlier b, then f. For
// example, with p=(3,3), x=(3,0) and level 50, E=18 and the threshold is 9: no part of the etalon
// exceeds 9 except the whole, so the whole pulse is kept at cost 0.
Part bestPart(const Problem& pr, int number, int t) {
  const std::vector<std::int16_t>& p = pr.etalons[number - 1];
  auto cost = [&](int b, int f) {
    std::int64_t sum = 0;
    for (int k = b; k <= f; ++k) sum += std::int64_t{p[k]} * (p[k] - 2 * std::int64_t{pr.x[t + k]});
    return wrapped(sum);
  };
  std::vector<std::int64_t> PE(pr.L + 1, 0);
  for (int k = 0; k < pr.L; ++k) PE[k + 1] = PE[k] + p[k] * p[k];
  const std::int64_t E = PE[pr.L];
  // Integer division truncates. At level 100 the threshold equals E, no range exceeds it, and
  // every pulse stays whole.
  const std::int64_t threshold = E * pr.level / 100;
  Part best{cost(0, pr.L - 1), 0, pr.L - 1};
  for (int b = 0; b < pr.L; ++b) {
    // If the energy from b to the end cannot exceed the threshold, no f can, so the start b is
    // skipped.
    if (!(E - PE[b] > threshold)) continue;
    for (int f = b; f < pr.L; ++f) {
      if (PE[f + 1] - PE[b] > threshold && cost(b, f) < best.cost) best = Part{cost(b, f), b, f};
    }
  }
  return best;
}

bool inWindow(const Problem& pr, int M, int r, int t) {
  const std::int64_t N = static_cast<std::int64_t>(pr.x.size());
  // Pulse r of M starts at least Tmin*r, and late enough that the remaining M-r gaps of at most
  // Tmax still reach N. On the small series (N 12, L 2, Tmin 3, Tmax 6) with M 3 and r 1, the
  // bounds are lo = max(3, 0) = 3 and hi = min(10, 7) = 7.
  const std::int64_t lo =
      std::max<std::int64_t>(std::int64_t{pr.Tmin} * r, N - std::int64_t{pr.Tmax} * (M - r));
  // Pulse r ends within Tmax*(r+1), and early enough that M-1-r further pulses at least Tmin apart
  // still fit.
  const std::int64_t hi = std::min<std::int64_t>(std::int64_t{pr.Tmax} * (r + 1) - pr.L,
                                                 N - pr.L - std::int64_t{pr.Tmin} * (M - 1 - r));
  return lo <= t && t <= hi;
}

// Flags per start of where pulse r may stand over every possible count (rFrom..rTo relative to M as given).
template <class Rows>
std::vector<bool> startFlags(const Problem& pr, Rows&& rowsOf) {
  // The union over every count Mmin..Mmax, and over the pulse indices r that rowsOf selects, of
  // the windows from inWindow.
  std::vector<bool> flags(pr.starts(), false);
  for (int M = pr.Mmin; M <= pr.Mmax; ++M) {
    for (int r = 0; r < M; ++r) {
      if (!rowsOf(M, r)) continue;
      for (int t = 0; t < pr.starts(); ++t) flags[t] = flags[t] || inWindow(pr, M, r, t);
    }
  }
  return flags;
}

struct Chain {
  std::int32_t cost = 0;
  std::vector<int> etalons, starts, begins, ends;
};

// Tuple detection read literally.
Chain plainDetection(const Problem& pr, const std::vector<std::int32_t>& tuple) {
  // The layer count D is the tuple's length capped at Mmax, which is why a five-member tuple on
  // the small series uses four layers.
  const int S = pr.starts();
  const int D = std::min<int>(static_cast<int>(tuple.size()), pr.Mmax);
  // minus marks the starts a first pulse may take, tilda the starts a later pulse may take, and
  // plus the starts a last pulse may take.
  const std::vector<bool> minus = startFlags(pr, [](int, int r) { return r == 0; });
  const std::vector<bool> tilda = startFlags(pr, [](int, int r) { return r >= 1; });
  const std::vector<bool> plus = startFlags(pr, [](int M, int r) { return r == M - 1; });
  // G[l][t] is the least cost of a chain whose pulse at t plays layer l. In back, -1 marks a chain
  // that begins at t and -2 marks a cell without a predecessor.
  std::vector<std::vector<std::int32_t>> G(D, std::vector<std::int32_t>(S, kSweep)), back = G;
  std::vector<std::vector<Part>> part(D, std::vector<Part>(S, Part{0, 0, pr.L - 1}));
  // Layers follow the tuple cyclically: layer 0 follows the last layer, and with one layer that
  // layer follows itself.
  auto pred = [&](int l) { return l == 0 ? D - 1 : l - 1; };
  // Scans t-Tmax..t-Tmin in ascending order, clipped at 0, and keeps the first start strictly
  // below q. If none is below q, it returns q unchanged and leaves p at -2.
  auto predecessor = [&](int l, int t, std::int32_t q, std::int32_t& p) {
    p = -2;
    for (int s = std::max(0, t - pr.Tmax); s <= t - pr.Tmin; ++s) {
      if (G[pred(l)][s] < q) {
        q = G[pred(l)][s];
        p = s;
      }
    }
    return q;
  };
  for (int t = 0; t < S; ++t) {
    // A first-only start can only begin a chain, so only layer 0 is filled and the other layers
    // keep kSweep.
    if (minus[t] && !tilda[t]) {
      part[0][t] = bestPart(pr, tuple[0], t);
      G[0][t] = part[0][t].cost;
      back[0][t] = -1;
    }
  }
  for (int t = 0; t < S; ++t) {
    // The shared starts come after the first-only ones, and t rises, so every predecessor a cell
    // reads (at most t-Tmin) is already final.
    if (!(minus[t] && tilda[t])) continue;
    for (int l = 0; l < D; ++l) {
      part[l][t] = bestPart(pr, tuple[l], t);
      std::int32_t p = -2;
      // With q at 0, only a predecessor of negative cost is taken. Otherwise layer 0 begins a
      // fresh chain, and the other layers are left unreachable.
      const std::int32_t q = predecessor(l, t, 0, p);
      if (q < 0) {
        G[l][t] = wrapAdd(q, part[l][t].cost), back[l][t] = p;
      } else if (l == 0) {
        G[l][t] = part[l][t].cost, back[l][t] = -1;
      } else {
        G[l][t] = kSweep, back[l][t] = -2;
      }
    }
  }
  for (int t = 0; t < S; ++t) {
    if (!(tilda[t] && !minus[t])) continue;
    for (int l = 0; l < D; ++l) {
      part[l][t] = bestPart(pr, tuple[l], t);
      std::int32_t p = -2;
      // A later-only start must continue a chain. If no predecessor beats kSweep, the cell costs
      // kSweep plus the pulse, added with wrapAdd like every other cost.
      G[l][t] = wrapAdd(predecessor(l, t, kSweep, p), part[l][t].cost);
      back[l][t] = p;
    }
  }
  Chain chain{kSweep, {}, {}, {}, {}};
  int endT = -1, endL = -1;
  for (int t = 0; t < S; ++t) {
    for (int l = 0; l < D && plus[t]; ++l) {
      // The least cost over the last-pulse starts, first by t and then by l among equals. If
      // nothing beats kSweep, endT stays -1 and the back-track yields an empty chain.
      if (G[l][t] < chain.cost) chain.cost = G[l][t], endT = t, endL = l;
    }
  }
  // Walks back through back[] and the cyclic predecessor layers, prepending each pulse. It stops
  // at -1 (the chain began) or -2 (no predecessor).
  for (int t = endT, l = endL; t >= 0; l = pred(l)) {
    chain.starts.insert(chain.starts.begin(), t);
    chain.etalons.insert(chain.etalons.begin(), tuple[l]);
    chain.begins.insert(chain.begins.begin(), part[l][t].b);
    chain.ends.insert(chain.ends.begin(), part[l][t].f);
    t = back[l][t];
  }
  return chain;
}

// The chains tuple recognition with a count to be found offers, in the order offered.
std::vector<Chain> plainRecognitionChains(const Problem& pr,
                                          const std::vector<std::vector<std::int32_t>>& tuples,
                                          std::vector<int>& tupleOf) {
  const int S = pr.starts();
  std::vector<std::vector<bool>> star;
  // star[r] flags the starts pulse r may take for any count.
  for (int r = 0; r < pr.Mmax; ++r) star.push_back(startFlags(pr, [r](int, int q) { return q == r; }));
  std::vector<Chain> chains;
  for (std::size_t k = 0; k < tuples.size(); ++k) {
    const std::vector<std::int32_t>& tuple = tuples[k];
    const int a = static_cast<int>(tuple.size());
    // acc[r][t] is the least cost of pulses 0..r with pulse r at t. Pulse r uses member r % a, so
    // the tuple repeats along the chain.
    std::vector<std::vector<std::int32_t>> acc(pr.Mmax, std::vector<std::int32_t>(S, 0));
    std::vector<std::vector<Part>> part(pr.Mmax, std::vector<Part>(S));
    auto cheapest = [&](int r, int t, int& at) {
      // Only starts flagged for pulse r are considered, and the first start strictly below
      // kRecognition wins. If there is none, at stays -1 and the value stays kRecognition.
      std::int32_t value = kRecognition;
      at = -1;
      for (int s = std::max(0, t - pr.Tmax); s <= t - pr.Tmin; ++s) {
        if (star[r][s] && acc[r][s] < value) value = acc[r][s], at = s;
      }
      return value;
    };
    for (int r = 0; r < pr.Mmax; ++r) {
      for (int t = 0; t < S; ++t) {
        if (!star[r][t]) continue;
        part[r][t] = bestPart(pr, tuple[r % a], t);
        int at = -1;
        // Rows are built in ascending r, so row r-1 is complete before row r reads it.
        acc[r][t] = wrapAdd(r == 0 ? 0 : cheapest(r - 1, t, at), part[r][t].cost);
      }
    }
    // One chain is offered for every count M that has an end start in star[M-1] cheaper than
    // kRecognition. tupleOf records its 1-based tuple.
    for (int M = pr.Mmin; M <= pr.Mmax; ++M) {
      Chain chain{kRecognition, {}, {}, {}, {}};
      int end = -1;
      for (int t = 0; t < S; ++t) {
        if (star[M - 1][t] && acc[M - 1][t] < chain.cost) chain.cost = acc[M - 1][t], end = t;
      }
      if (end < 0) continue;
      std::vector<int> starts(M);
      starts[M - 1] = end;
      for (int q = M - 2; q >= 0; --q) {
        int at = -1;
        cheapest(q, starts[q + 1], at);
        // The back-track repeats the forward minimum from the next pulse's start.
        starts[q] = at >= 0 ? at : starts[q + 1];
      }
      for (int q = 0; q < M; ++q) {
        chain.starts.push_back(starts[q]);
        // A pulse that found no predecessor stands where the next one does, in a cell that its index may
        // never have written: the zeroed cell names etalon 1.
        chain.etalons.push_back(star[q][starts[q]] ? tuple[q % a] : 1);
        chain.begins.push_back(part[q][starts[q]].b);
        chain.ends.push_back(part[q][starts[q]].f);
      }
      chains.push_back(chain);
      tupleOf.push_back(static_cast<int>(k) + 1);
    }
  }
  return chains;
}

struct Offer {
  // shift is the tuple member that the chain's first pulse takes.
  Chain chain;
  int tuple = 0;  // 1-based
  int shift = 0;
};

// The chains tuple recognition with a given count offers, in the order offered: the pulse-by-pulse recursion
// over the stored windows lo[r]..hi[r] for every tuple and every shift of the proceeding mode.
std::vector<Offer> plainKnownCountChains(const Problem& pr,
                                         const std::vector<std::vector<std::int32_t>>& tuples, int mode,
                                         const std::vector<int>& lo, const std::vector<int>& hi) {
  const int Q = static_cast<int>(lo.size());
  const int S = pr.starts();
  std::vector<Offer> offers;
  for (std::size_t k = 0; k < tuples.size(); ++k) {
    const std::vector<std::int32_t>& tuple = tuples[k];
    const int a = static_cast<int>(tuple.size());
    // Mode 1 tries only shift 0, and every other mode tries each shift 0..a-1.
    for (int s = 0; s < (mode == 1 ? 1 : a); ++s) {
      std::vector<std::vector<std::int32_t>> G(Q, std::vector<std::int32_t>(S, 0));
      std::vector<std::vector<Part>> part(Q, std::vector<Part>(S));
      auto predecessor = [&](int r, int t, int& at) {
        // The search is confined to window r-1. The window test runs before G is indexed, so p
        // below lo (and below 0) is never read. If nothing is below 999999, the pulse costs 999999
        // plus its own cost.
        std::int32_t value = 999999;
        at = -1;
        for (int p = t - pr.Tmax; p <= t - pr.Tmin; ++p) {
          if (p >= lo[r - 1] && p <= hi[r - 1] && G[r - 1][p] < value) value = G[r - 1][p], at = p;
        }
        return value;
      };
      for (int r = 0; r < Q; ++r) {
        for (int t = lo[r]; t <= hi[r]; ++t) {
          part[r][t] = bestPart(pr, tuple[(r + s) % a], t);
          int at = -1;
          G[r][t] = wrapAdd(r == 0 ? 0 : predecessor(r, t, at), part[r][t].cost);
        }
      }
      // An offer needs an end below 9999999 in the last window, and among equal ends the first
      // start wins.
      Offer offer{Chain{9999999, {}, {}, {}, {}}, static_cast<int>(k) + 1, s};
      int end = -1;
      for (int t = lo[Q - 1]; t <= hi[Q - 1]; ++t) {
        if (G[Q - 1][t] < offer.chain.cost) offer.chain.cost = G[Q - 1][t], end = t;
      }
      if (end < 0) continue;
      std::vector<int> starts(Q);
      starts[Q - 1] = end;
      bool complete = true;
      // The back-track takes the cheapest start in range, the first among equals; where some start costs
      // less than 999999 that is the forward pass's own choice.
      auto cheapestInRange = [&](int r, int t) {
        int at = -1;
        for (int p = t - pr.Tmax; p <= t - pr.Tmin; ++p) {
          if (p >= lo[r - 1] && p <= hi[r - 1] && (at < 0 || G[r - 1][p] < G[r - 1][at])) at = p;
        }
        return at;
      };
      for (int r = Q - 1; r > 0 && complete; --r) {
        starts[r - 1] = cheapestInRange(r, starts[r]);
        complete = starts[r - 1] >= 0;
      }
      // A shift whose chain cannot be read back offers nothing.
      if (!complete) continue;
      for (int r = 0; r < Q; ++r) {
        offer.chain.starts.push_back(starts[r]);
        offer.chain.etalons.push_back(tuple[(r + s) % a]);
        offer.chain.begins.push_back(part[r][starts[r]].b);
        offer.chain.ends.push_back(part[r][starts[r]].f);
      }
      offers.push_back(offer);
    }
  }
  return offers;
}

void expectPretender(const engine::ChainsHeader& record, int i, const Chain& chain) {
  EXPECT_EQ(record.distance[i], chain.cost);
  // K is taken from the record, so callers check the pulse count themselves before calling.
  const int K = record.pulsesQuantity[i];
  EXPECT_EQ(head(record.pulsesList[i], K), chain.etalons);
  EXPECT_EQ(head(record.positionsList[i], K), chain.starts);
  EXPECT_EQ(head(record.beginsList[i], K), chain.begins);
  EXPECT_EQ(head(record.endsList[i], K), chain.ends);
}

// The tuple boundaries of K pulses entering a tuple of length a at member s, as 1-based first and last
// pulses.
std::vector<std::pair<int, int>> plainTuples(int K, int a, int s) {
  std::vector<std::pair<int, int>> tuples;
  // The first tuple holds a-s pulses, each later one holds a, and the last is cut at K. For K 5, a
  // 3 and s 1 this gives (1,2) and (3,5).
  for (int first = 1, length = a - s; first <= K; first += length, length = a) {
    tuples.emplace_back(first, std::min(first + length - 1, K));
  }
  return tuples;
}

void expectDetected(const engine::SeriesHeader& series, const Chain& chain, int a, int s) {
  const int K = static_cast<int>(chain.starts.size());
  // The assertion stops before reading the arrays with a wrong K.
  ASSERT_EQ(series.wEstQuantity, K);
  EXPECT_EQ(head(series.lpEstPositions, K), chain.starts);
  EXPECT_EQ(head(series.lpEstEtalonNumbers, K), chain.etalons);
  EXPECT_EQ(head(series.lpEstBegins, K), chain.begins);
  EXPECT_EQ(head(series.lpEstEnds, K), chain.ends);
  std::vector<std::pair<int, int>> tuples;
  for (int j = 0; j < series.wTuplesQuantity; ++j)
    tuples.emplace_back(series.lpTupleFirst[j], series.lpTupleLast[j]);
  EXPECT_EQ(tuples, plainTuples(K, a, s));
}

struct RandomFixture {
  Problem problem;
  std::vector<std::vector<std::int32_t>> tuples;
  tuple_fixtures::HandEtalons etalons;
  // The candidates as the recognitions take them.
  std::vector<std::int32_t> lengths;
  // These point into tuples' own storage, and tuples is not changed after the constructor. Copying
  // is deleted so that no copy keeps pointers into another fixture's vectors.
  std::vector<const std::int32_t*> rows;

  static Problem drawProblem(std::mt19937& random) {
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Problem pr;
    pr.L = draw(1, 3);
    pr.Tmin = draw(1, 5);
    // Tmax is at least both Tmin and L.
    pr.Tmax = std::max(pr.Tmin, pr.L) + draw(0, 5);
    pr.level = std::vector<int>{0, 30, 50, 75, 100}[draw(0, 4)];
    // N is at least L+1, so there are at least two starts.
    pr.x.resize(draw(pr.L + 1, 36));
    for (std::int16_t& sample : pr.x) sample = static_cast<std::int16_t>(draw(-2, 2));
    for (int e = 0; e < 3; ++e) {
      std::vector<std::int16_t> samples(pr.L);
      for (std::int16_t& sample : samples) sample = static_cast<std::int16_t>(draw(-2, 2));
      pr.etalons.push_back(samples);
    }
    // Loud fixtures: a pulse costs more than the sweep's sentinel, so chains that begin without a predecessor
    // (and carry the sentinel in their cost) can win the choices.
    if (draw(0, 2) == 0) {
      // Samples stay within ±8000, which fits int16.
      for (std::int16_t& sample : pr.x) sample = static_cast<std::int16_t>(sample * 4000);
      for (std::vector<std::int16_t>& samples : pr.etalons) {
        for (std::int16_t& sample : samples) sample = static_cast<std::int16_t>(sample * 4000);
      }
    }
    return pr;
  }

  RandomFixture(const RandomFixture&) = delete;
  RandomFixture& operator=(const RandomFixture&) = delete;
  // problem is declared before etalons, so drawProblem runs before the etalons are built from its
  // samples. The tuples are drawn after both.
  explicit RandomFixture(std::mt19937& random)
      : problem(drawProblem(random)),
        etalons(static_cast<std::uint16_t>(problem.L),
                {problem.etalons[0], problem.etalons[1], problem.etalons[2]}) {
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int k = draw(1, 3); k > 0; --k) {
      std::vector<std::int32_t> tuple(draw(1, 4));
      for (std::int32_t& member : tuple) member = draw(1, 3);
      tuples.push_back(tuple);
    }
    for (const auto& candidate : tuples) {
      lengths.push_back(static_cast<std::int32_t>(candidate.size()));
      rows.push_back(candidate.data());
    }
  }
};

TEST(TupleSearchOracle, SearchesWithACountToBeFoundFollowTheirRules) {
  // A fixed seed makes every run and failure repeatable.
  std::mt19937 random(20240611);
  int detections = 0;
  int recognitions = 0;
  engine::DebugRepeat debugRepeat;  // never set: the runs show no trace
  for (int run = 0; run < 1200; ++run) {
    RandomFixture fixture(random);
    Problem& pr = fixture.problem;
    SeriesRecord series(static_cast<std::uint16_t>(pr.L), static_cast<std::uint16_t>(pr.Tmin),
                        static_cast<std::uint16_t>(pr.Tmax), pr.x);
    // The counts come from the series record the engine built for this spacing, so the oracle uses
    // the same range.
    pr.Mmin = series->wMinPulses;
    pr.Mmax = series->wMaxPulses;
    SCOPED_TRACE(testing::Message() << "run " << run << ": N " << pr.x.size() << ", L " << pr.L << ", Tmin "
                                    << pr.Tmin << ", Tmax " << pr.Tmax << ", level " << pr.level);
    // There is room for every chain the recognition can offer: at most one per count for each of
    // up to three tuples.
    ChainsRecord chains(200, series->wMaxPulses);
    const auto Tmin = static_cast<std::uint16_t>(pr.Tmin);
    const auto Tmax = static_cast<std::uint16_t>(pr.Tmax);
    const auto level = static_cast<std::uint16_t>(pr.level);

    // Detection is checked with the first tuple in mode 1.
    const std::vector<std::int32_t>& tuple = fixture.tuples[0];
    const Chain detected = plainDetection(pr, tuple);
    engine::TuplesDetection(nullptr, fixture.etalons.table(), static_cast<std::uint32_t>(tuple.size()),
                            tuple.data(), 1, Tmin, Tmax, level, chains.get(), series.get(), debugRepeat);
    ASSERT_EQ(chains->wPretenders, 1);
    ASSERT_EQ(chains->pulsesQuantity[0], static_cast<int>(detected.starts.size()));
    expectPretender(*chains.get(), 0, detected);
    // Only a chain cheaper than kSweep writes detected pulses. Otherwise the series and the
    // seeking count are zero.
    if (detected.cost < kSweep) {
      expectDetected(*series.get(), detected, static_cast<int>(tuple.size()), 0);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, detected.starts.size());
    } else {
      EXPECT_EQ(series->wEstQuantity, 0);
      EXPECT_EQ(series->wTuplesQuantity, 0);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
    }
    detections += detected.starts.size() > 1 ? 1 : 0;

    const std::vector<std::int32_t>& lengths = fixture.lengths;
    const std::vector<const std::int32_t*>& rows = fixture.rows;
    std::vector<int> tupleOf;
    const std::vector<Chain> offered = plainRecognitionChains(pr, fixture.tuples, tupleOf);
    int recognized = 0;
    // With best at 0, only a chain of negative cost is recognised, and among equal costs the first
    // offered wins.
    std::int32_t best = 0;
    std::size_t winner = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
      if (offered[i].cost < best) best = offered[i].cost, recognized = tupleOf[i], winner = i;
    }
    EXPECT_EQ(engine::recognizeTupleUnknownCount(nullptr, fixture.etalons.table(), lengths.data(),
                                                 rows.data(), static_cast<std::uint32_t>(rows.size()), 1,
                                                 Tmin, Tmax, level, chains.get(), series.get(), debugRepeat),
              recognized);
    EXPECT_EQ(series->wRecognizedSubset, recognized);
    if (recognized > 0) {
      expectDetected(*series.get(), offered[winner], static_cast<int>(fixture.tuples[recognized - 1].size()),
                     0);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, offered[winner].starts.size());
    } else {
      EXPECT_EQ(series->wEstQuantity, 0);
      EXPECT_EQ(series->wTuplesQuantity, 0);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
    }
    recognitions += recognized > 1 ? 1 : 0;
    // The pretenders are sorted by cost, and the sort is stable, so chains of equal cost keep
    // their offered order.
    std::vector<Chain> ranked = offered;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Chain& a, const Chain& b) { return a.cost < b.cost; });
    ASSERT_EQ(chains->wPretenders, ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      ASSERT_EQ(chains->pulsesQuantity[i], static_cast<int>(ranked[i].starts.size()));
      expectPretender(*chains.get(), static_cast<int>(i), ranked[i]);
    }
  }
  // The fixtures must exercise chains of several pulses and recognitions beyond the first tuple; with this
  // many, some chains also pass through pulses that stand beyond the starts of their own sets.
  EXPECT_GT(detections, 100);
  EXPECT_GT(recognitions, 40);
}

// The given count within stored windows: those of the series' own spacing, or narrowed ones in which some
// shifts find no chain to read back.
TEST(TupleSearchOracle, RecognitionWithAGivenCountFollowsItsRules) {
  std::mt19937 random(20240612);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  int shifted = 0;
  int missing = 0;
  for (int run = 0; run < 400; ++run) {
    RandomFixture fixture(random);
    Problem& pr = fixture.problem;
    SeriesRecord series(static_cast<std::uint16_t>(pr.L), static_cast<std::uint16_t>(pr.Tmin),
                        static_cast<std::uint16_t>(pr.Tmax), pr.x);
    // The min keeps the lower bound from exceeding the upper one.
    const int Q = draw(std::min(series->wMinPulses, series->wMaxPulses), series->wMaxPulses);
    const int mode = draw(0, 3);  // every mode but 1 tries every shift
    const bool narrowed = draw(0, 3) == 0;
    SCOPED_TRACE(testing::Message() << "run " << run << ": N " << pr.x.size() << ", L " << pr.L << ", Tmin "
                                    << pr.Tmin << ", Tmax " << pr.Tmax << ", level " << pr.level << ", Q "
                                    << Q << ", mode " << mode << (narrowed ? ", narrowed" : ""));
    std::vector<int> lo(Q), hi(Q);
    for (int r = 0; r < Q; ++r) {
      const int N = static_cast<int>(pr.x.size());
      // These are the same window bounds as inWindow, for the one count Q.
      lo[r] = std::max(pr.Tmin * r, N - pr.Tmax * (Q - r));
      hi[r] = std::min(pr.Tmax * (r + 1) - pr.L, N - pr.L - pr.Tmin * (Q - 1 - r));
      // Narrowing shrinks a window of more than one start by at most one at either end. A window
      // left empty stays as it is.
      if (narrowed && hi[r] > lo[r]) {
        if (draw(0, 1) == 0) {
          lo[r] += draw(0, 1);
        } else {
          hi[r] -= draw(0, 1);
        }
      }
      // The engine reads the same windows from the series record.
      series->lpMinPositions[r] = static_cast<std::int16_t>(lo[r]);
      series->lpMaxPositions[r] = static_cast<std::int16_t>(hi[r]);
    }
    series->wImpulseQuantity = static_cast<std::uint16_t>(Q);
    series.markDetected(55);
    ChainsRecord chains(200, series->wMaxPulses);
    const std::vector<std::int32_t>& lengths = fixture.lengths;
    const std::vector<const std::int32_t*>& rows = fixture.rows;
    const std::vector<Offer> offers = plainKnownCountChains(pr, fixture.tuples, mode, lo, hi);
    int recognized = 0;
    // Offers already cost less than 9999999, so recognized stays 0 only when no shift offered a
    // chain.
    std::int32_t best = 9999999;
    std::size_t winner = 0;
    for (std::size_t i = 0; i < offers.size(); ++i) {
      if (offers[i].chain.cost < best) best = offers[i].chain.cost, recognized = offers[i].tuple, winner = i;
    }
    EXPECT_EQ(engine::recognizeTupleKnownCount(
                  nullptr, fixture.etalons.table(), lengths.data(), rows.data(),
                  static_cast<std::uint32_t>(rows.size()), static_cast<std::uint16_t>(mode),
                  static_cast<std::uint16_t>(pr.Tmin), static_cast<std::uint16_t>(pr.Tmax),
                  static_cast<std::uint16_t>(pr.level), chains.get(), series.get()),
              recognized);
    EXPECT_EQ(series->wRecognizedSubset, recognized);
    // wQuanPulses reports the given count whether or not a tuple is recognised.
    EXPECT_EQ(chains->wQuanPulses, Q);
    if (recognized > 0) {
      const Offer& win = offers[winner];
      expectDetected(*series.get(), win.chain, static_cast<int>(fixture.tuples[win.tuple - 1].size()),
                     win.shift);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, Q);
      shifted += win.shift > 0 ? 1 : 0;
    } else {
      EXPECT_EQ(series->wEstQuantity, 0);
      EXPECT_EQ(series->wTuplesQuantity, 0);
      EXPECT_EQ(chains->wSeekingPulsesQuantity, 0);
    }
    std::vector<Offer> ranked = offers;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Offer& a, const Offer& b) { return a.chain.cost < b.chain.cost; });
    ASSERT_EQ(chains->wPretenders, ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      ASSERT_EQ(chains->pulsesQuantity[i], Q);
      expectPretender(*chains.get(), static_cast<int>(i), ranked[i].chain);
    }
    std::size_t tried = 0;
    // tried counts the shifts the mode tries. A run with fewer offers had a shift without a chain.
    for (const auto& tuple : fixture.tuples) tried += mode == 1 ? 1 : tuple.size();
    missing += offers.size() < tried ? 1 : 0;
  }
  // The fixtures must exercise shifted winners and shifts without a chain.
  EXPECT_GT(shifted, 20);
  // The checks require enough runs with shifted winners and with missing chains, so that the
  // fixtures actually exercise both cases.
  EXPECT_GT(missing, 5);
}

}  // namespace
