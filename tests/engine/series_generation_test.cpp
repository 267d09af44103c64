/*
 * Drives the series makers against 20 generated etalons and compares their records with replays
 * built from a literal reading of the rules: replaySeries and replaySequential copy the generator
 * states, redraw every position and cut, and give the expected samples, windows and final states.
 * The SeriesMaking fixture compares these field by field with the engine's record. Refusal tests
 * take snapshots of the record with RecordImage, of the sequence and of the generator states. They
 * require all of these untouched, along with an exact message text, caption and flags captured by
 * MessageRecorder. Each test starts from reset engine state, and TearDown requires the live
 * allocation count to return to where SetUp found it.
 */
#include "engine/series_generation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "engine/etalons.h"
#include "engine/random_generator.h"
#include "platform/allocation.h"
#include "tests/support/generator_states.h"
#include "tests/support/message_recorder.h"

namespace {

using engine::GeneratorStates;
using engine::PulseHeader;
using engine::SeriesHeader;
using testing::ElementsAre;
using testing_support::AllocationFailure;
using testing_support::MessageRecorder;

// Series limits in the order the makers take them: pulse length L, least and greatest spacing Tmin
// and Tmax between starts, and series length N.
struct Limits {
  std::uint16_t L, Tmin, Tmax;
  std::uint32_t N;
};
// For kDefault the possible counts are 6 to 30: fewest is (1200 + 20 - 1) / 181 = 6 and most is
// (1200 - 20 + 40) / 40 = 30, the same bounds the refusal messages print.
constexpr Limits kDefault{20, 40, 181, 1200};
// The same formulas give (300 + 19) / 60 = 5 and (300 - 20 + 40) / 40 = 8.
constexpr Limits kSevenPulses{20, 40, 60, 300};  // 5 to 8 pulses

// The generator states the makers read and advance live in the engine's global state, so tests
// read and set them through this reference.
GeneratorStates& seeds() {
  return engine::engineState().seeds;
}

// The series a literal reading of the making rules gives, replayed from copies of the generator states.
struct ReplayedSeries {
  // Per pulse: the start, the kept begin and end within the etalon, and the window the start was
  // drawn from; pure holds the N expected samples.
  std::vector<std::int16_t> pure, starts, begins, ends, lows, highs;
  GeneratorStates seeds;
};

// The kept part [b, e] of etalon p as the cut rules draw it.
std::pair<int, int> replayCut(const std::int16_t* p, int L, int P, GeneratorStates& s) {
  auto prefix = [p](int k) {
    long long e = 0;
    for (int i = 0; i < k; ++i) e += p[i] * p[i];
    return e;
  };
  const long long E = prefix(L);
  const long long threshold = P * E / 100;
  int k1 = 0;
  while (E - prefix(k1 + 1) > threshold) ++k1;
  // seedCutBegin and seedCutEnd each advance once per pulse even when the modulus is 1, which is
  // why the tests count Q steps of each.
  const int b = engine::getRandom(s.seedCutBegin) % (k1 + 1);
  int k2 = L - 1;
  while (k2 > b && prefix(k2) - prefix(b) > threshold) --k2;
  return {b, k2 + engine::getRandom(s.seedCutEnd) % (L - k2)};
}

// Each pulse r first gets a fixed window: no earlier than Tmin * r and late enough for the Q - r
// remaining pulses, at most Tmax apart, to reach N. It is also no later than Tmax * (r + 1) - L
// and early enough for the rest, at least Tmin apart. For kDefault with Q 6, pulse 0 gets [max(0,
// 1200 - 1086), min(161, 1180 - 200)] = [114, 161].
ReplayedSeries replaySeries(const PulseHeader* table, const std::vector<std::uint16_t>& numbers, Limits l,
                            int Q, int P, GeneratorStates s) {
  const int L = l.L, Tmin = l.Tmin, Tmax = l.Tmax, N = static_cast<int>(l.N);
  ReplayedSeries out;
  out.pure.assign(N, 0);
  out.starts.assign(Q, 0);
  out.begins.assign(Q, 0);
  out.ends.assign(Q, 0);
  for (int r = 0; r < Q; ++r) {
    out.lows.push_back(static_cast<std::int16_t>(std::max(Tmin * r, N - Tmax * (Q - r))));
    out.highs.push_back(static_cast<std::int16_t>(std::min(Tmax * (r + 1) - L, N - L - Tmin * (Q - 1 - r))));
  }
  // One positions draw picks the anchor pulse, which is placed first; with one draw per pulse,
  // seedPositions advances Q + 1 steps.
  const int anchor = (engine::getRandom(s.seedPositions) >> 2) % Q;
  std::vector<int> order{anchor};
  // Draw order: the anchor, then anchor + 1 up to Q - 1, then anchor - 1 down to 0, each window
  // narrowed to Tmin..Tmax from the neighbour already placed.
  for (int r = anchor + 1; r < Q; ++r) order.push_back(r);
  for (int r = anchor - 1; r >= 0; --r) order.push_back(r);
  for (int r : order) {
    int low = out.lows[r], high = out.highs[r];
    if (r > anchor) {
      low = std::max(low, out.starts[r - 1] + Tmin);
      high = std::min(high, out.starts[r - 1] + Tmax);
    } else if (r < anchor) {
      low = std::max(low, out.starts[r + 1] - Tmax);
      high = std::min(high, out.starts[r + 1] - Tmin);
    }
    const int start = low + (engine::getRandom(s.seedPositions) >> 2) % (high - low + 1);
    // Sequence numbers are 1-based indexes into the 20-entry table.
    const std::int16_t* p = table[numbers[r] - 1].lpData;
    const auto [b, e] = replayCut(p, L, P, s);
    // Only the kept part [b, e] is written, at start + k, so cut samples stay 0, and where pulses
    // overlap the one placed later overwrites the earlier.
    for (int k = b; k <= e; ++k) out.pure[start + k] = p[k];
    out.starts[r] = static_cast<std::int16_t>(start);
    out.begins[r] = static_cast<std::int16_t>(b);
    out.ends[r] = static_cast<std::int16_t>(e);
  }
  out.seeds = s;
  return out;
}

// The sequential series a literal reading gives: the first start between the least and the greatest first
// start over the possible counts, each next Tmin to Tmax later, until a start passes the greatest last
// start; numbers outside the table drawn anew.
ReplayedSeries replaySequential(const PulseHeader* table, std::vector<std::uint16_t>& numbers, Limits l,
                                int P, GeneratorStates s) {
  const int L = l.L, Tmin = l.Tmin, Tmax = l.Tmax, N = static_cast<int>(l.N);
  // The possible counts run from (N + L - 1) / Tmax, at least 1, up to (N - L + Tmin) / Tmin.
  const int fewest = std::max((N + L - 1) / Tmax, 1), most = (N - L + Tmin) / Tmin;
  int least = N, greatest = -N, greatestLast = -N;
  // Over every possible count M, least is the earliest first start any M allows, greatest the
  // latest first start, and greatestLast the latest last start; for kSevenPulses these are 0, 40
  // and 280.
  for (int M = fewest; M <= most; ++M) {
    least = std::min(least, std::max(0, N - Tmax * M));
    greatest = std::max(greatest, std::min(Tmax - L, N - L - Tmin * (M - 1)));
    greatestLast = std::max(greatestLast, std::min(Tmax * M - L, N - L));
  }
  ReplayedSeries out;
  out.pure.assign(N, 0);
  int low = least, high = greatest;
  // The first start falls in [least, greatest], and each later one in [previous + Tmin, previous +
  // Tmax].
  for (int r = 0; r < most; ++r) {
    const int start = low + (engine::getRandom(s.seedPositions) >> 2) % (high - low + 1);
    // The start that passes greatestLast is drawn before the check, so seedPositions advances once
    // more than the count unless the loop runs out at most.
    if (start > greatestLast) break;
    // Out-of-table numbers are redrawn from seedPulsesNumber in order and written back into
    // numbers, so the caller's copy shows them.
    if (numbers[r] < 1 || numbers[r] > 20) numbers[r] = (engine::getRandom(s.seedPulsesNumber) >> 2) % 20 + 1;
    const std::int16_t* p = table[numbers[r] - 1].lpData;
    const auto [b, e] = replayCut(p, L, P, s);
    for (int k = b; k <= e; ++k) out.pure[start + k] = p[k];
    out.starts.push_back(static_cast<std::int16_t>(start));
    out.begins.push_back(static_cast<std::int16_t>(b));
    out.ends.push_back(static_cast<std::int16_t>(e));
    out.lows.push_back(static_cast<std::int16_t>(low));
    // The stored high is clipped to greatestLast, though the draw itself used the unclipped high.
    out.highs.push_back(static_cast<std::int16_t>(std::min(high, greatestLast)));
    low = start + Tmin;
    high = start + Tmax;
  }
  out.seeds = s;
  return out;
}

std::vector<std::int16_t> span(const std::int16_t* data, std::size_t n) {
  return std::vector<std::int16_t>(data, data + n);
}

void expectSameStates(const GeneratorStates& a, const GeneratorStates& b) {
  EXPECT_EQ(a.seedCutBegin, b.seedCutBegin);
  EXPECT_EQ(a.seedCutEnd, b.seedCutEnd);
  EXPECT_EQ(a.seedPositions, b.seedPositions);
  EXPECT_EQ(a.seedPulsesNumber, b.seedPulsesNumber);
  EXPECT_EQ(a.seedSubset, b.seedSubset);
  EXPECT_EQ(a.seedSubsetMultiple, b.seedSubsetMultiple);
  EXPECT_EQ(a.seedEtalonNoise, b.seedEtalonNoise);
  EXPECT_EQ(a.seedNoise, b.seedNoise);
}

// The state after steps calls of getRandom, which advances its argument in place; the tests use it
// to count how many draws a maker took from a generator.
std::uint16_t advanced(std::uint16_t state, int steps) {
  for (int i = 0; i < steps; ++i) engine::getRandom(state);
  return state;
}

// What a refusal must leave alone: the scalars, the pointer list and every array of the data block.
struct RecordImage {
  // Copies 2 * dwMaxSeriesSize + 13 * wMaxPulsesAlloc values from lpPureData, so unused capacity
  // is compared as well as the part in use.
  explicit RecordImage(const SeriesHeader& r)
      : header(r),
        block(r.lpPureData, r.lpPureData + 2 * r.dwMaxSeriesSize + 13 * r.wMaxPulsesAlloc),
        list(r.lpPulsesList, r.lpPulsesList + r.wMaxPulsesList) {}
  void expectUnchanged(const SeriesHeader& r) const {
    EXPECT_EQ(r.lpPureData, header.lpPureData);
    EXPECT_EQ(r.dwSeriesSize, header.dwSeriesSize);
    EXPECT_EQ(r.wMinInterval, header.wMinInterval);
    EXPECT_EQ(r.wMaxInterval, header.wMaxInterval);
    EXPECT_EQ(r.wImpulseSize, header.wImpulseSize);
    EXPECT_EQ(r.wImpulseQuantity, header.wImpulseQuantity);
    EXPECT_EQ(r.wMinPulses, header.wMinPulses);
    EXPECT_EQ(r.wMaxPulses, header.wMaxPulses);
    EXPECT_EQ(r.wNoiseLevel, header.wNoiseLevel);
    EXPECT_EQ(r.wAmplitude, header.wAmplitude);
    EXPECT_EQ(r.lpFirstPulse, header.lpFirstPulse);
    EXPECT_EQ(r.wPulsesListSize, header.wPulsesListSize);
    EXPECT_EQ(span(r.lpPureData, block.size()), block);
    // The pointer list is compared over its whole capacity wMaxPulsesList, not only
    // wPulsesListSize entries.
    EXPECT_EQ(std::vector<PulseHeader*>(r.lpPulsesList, r.lpPulsesList + r.wMaxPulsesList), list);
  }
  SeriesHeader header;
  std::vector<std::int16_t> block;
  std::vector<PulseHeader*> list;
};

// The sizing makers work through the shared record pointer, which they may resize or, on failure,
// set to null.
class SeriesMaking : public testing::Test {
 protected:
  void SetUp() override {
    // Taken before anything is made, so TearDown can require every allocation of the test, etalons
    // and record included, to have been released.
    live_ = platform::liveAllocations();
    testing_support::resetEngineState();
    ASSERT_EQ(engine::makeEtalons(nullptr, 128, 20, 20, table_), 1);
    // The numbers run 1 to 20 and repeat, so index p holds p % 20 + 1.
    for (std::size_t p = 0; p < sequence.size(); ++p) sequence[p] = static_cast<std::uint16_t>(p % 20 + 1);
  }
  void TearDown() override {
    engine::freeSeriesHeader(nullptr, record);
    for (PulseHeader& e : table_) platform::release(e.lpData);
    // Freeing the record and each etalon's samples must bring the count back to its SetUp value,
    // so any leak fails the test.
    EXPECT_EQ(platform::liveAllocations(), live_);
  }
  // a is the pulse list size, 128 is the amplitude reported as wAmplitude, and P is the percent of
  // energy each cut keeps; 100 keeps whole etalons.
  bool make(Limits l, std::uint16_t Q, std::uint16_t P = 100, std::uint16_t a = 20) {
    return engine::getCutOffSeries(nullptr, a, table_, l.L, l.Tmin, l.Tmax, l.N, Q, sequence.data(), 128, P,
                                   record);
  }
  bool makeSequential(Limits l, std::uint16_t Q, std::uint16_t P = 100) {
    return engine::getSequentialCutOffSeries(nullptr, 20, table_, l.L, l.Tmin, l.Tmax, l.N, Q,
                                             sequence.data(), 128, P, record);
  }
  bool makeRandomCount(Limits l, std::uint16_t P = 100) {
    // The count passed is 0; the maker draws its own count.
    return engine::getRandomNumberCutOffSeries(nullptr, 20, table_, l.L, l.Tmin, l.Tmax, l.N, 0,
                                               sequence.data(), 128, P, record);
  }
  // Sizes the record for l without making a series, so a tuple or fields can be set before the
  // first making.
  void size(Limits l) {
    record = engine::getCutOffSeriesHeader(nullptr, 20, l.L, l.Tmin, l.Tmax, l.N, record);
    ASSERT_NE(record, nullptr);
  }
  // Stores tuple t with its insertion mode and 1-based start position; the cut-off makers read it
  // when they fill the sequence.
  void setTuple(std::vector<std::int32_t> t, std::uint16_t mode, std::uint16_t position) {
    engine::addSelectedSubsetToSeriesHeader(nullptr, t.data(), static_cast<std::uint16_t>(t.size()), mode,
                                            position, record);
  }
  std::vector<std::uint16_t> head(std::size_t n) const {
    return std::vector<std::uint16_t>(sequence.begin(), sequence.begin() + static_cast<std::ptrdiff_t>(n));
  }

  PulseHeader table_[20];
  std::vector<std::uint16_t> sequence = std::vector<std::uint16_t>(64);
  SeriesHeader* record = nullptr;

 private:
  std::int64_t live_ = 0;
};

TEST_F(SeriesMaking, CountOutsideThePossibleOnesIsRefusedBeforeTheRecordIsResized) {
  // A 600-sample record with 10 pulses; kDefault then asks for 31 pulses, one above its most of
  // 30.
  ASSERT_TRUE(make(Limits{20, 40, 181, 600}, 10));
  const std::vector<std::int16_t> oldSeries(record->lpPureData, record->lpPureData + 600);
  const std::uint32_t oldCapacity = record->dwMaxSeriesSize;
  MessageRecorder messages;
  const GeneratorStates before = seeds();
  const std::vector<std::uint16_t> sequenceBefore = sequence;
  EXPECT_FALSE(make(kDefault, 31));
  ASSERT_NE(record, nullptr);
  // Each line gives the requested value with the record's current one in brackets: 1200 against
  // 600, and counts 6 and 30 against 3 and 15.
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Несовместимые входные параметры!\n"
                                                       "\n"
                                                       "dwSeriesSize: 1200 [600]\n"
                                                       "wImpulseSize: 20 [20]\n"
                                                       "wMinPulses: 6 [3]\n"
                                                       "wMaxPulses: 30 [15]\n"
                                                       "wImpulseQuantity: 31\n"
                                                       "\n"});
  EXPECT_EQ(messages.caption(0), " makeExtSeries ");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
  // The old series is whole: not resized, its pulses and samples as they were.
  EXPECT_EQ(record->dwMaxSeriesSize, oldCapacity);
  EXPECT_EQ(record->dwSeriesSize, 600u);
  EXPECT_EQ(record->wImpulseQuantity, 10);
  EXPECT_EQ(std::vector<std::int16_t>(record->lpPureData, record->lpPureData + 600), oldSeries);
  EXPECT_EQ(sequence, sequenceBefore);
  // The refusal comes before any draw, any number fix-up or any resizing.
  expectSameStates(seeds(), before);

  messages.clear();
  // 5 is below the fewest of 6 and is refused the same way, while the bounds 6 and 30 themselves
  // are accepted.
  EXPECT_FALSE(make(kDefault, 5));
  EXPECT_EQ(messages.messages().size(), 1u);
  messages.clear();
  EXPECT_TRUE(make(kDefault, 6));
  EXPECT_TRUE(make(kDefault, 30));
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(record->wImpulseQuantity, 30);
}

TEST_F(SeriesMaking, CountRefusedWithoutARecordMakesNone) {
  MessageRecorder messages;
  EXPECT_FALSE(make(kDefault, 31));
  // Without a record, the refusal allocates none and every bracketed current value is 0.
  EXPECT_EQ(record, nullptr);
  ASSERT_EQ(messages.texts(), std::vector<std::string>{"Несовместимые входные параметры!\n"
                                                       "\n"
                                                       "dwSeriesSize: 1200 [0]\n"
                                                       "wImpulseSize: 20 [0]\n"
                                                       "wMinPulses: 6 [0]\n"
                                                       "wMaxPulses: 30 [0]\n"
                                                       "wImpulseQuantity: 31\n"
                                                       "\n"});
}

TEST_F(SeriesMaking, PulsesFollowTheDrawOrderAnchorForwardBackward) {
  struct Case {
    Limits limits;
    std::uint16_t Q;
    std::uint16_t P;
  };
  const Case cases[] = {
      {kDefault, 6, 100},
      {kDefault, 18, 75},
      {kDefault, 30, 0},
      {kDefault, 11, 90},
      {{20, 10, 30, 300}, 15, 75},     // overlapping pulses
      {{20, 20, 20, 200}, 10, 50},     // packed end to end
      {{20, 1, 25000, 30000}, 2, 60},  // windows wider than 8192
  };
  // The second round runs every case again on the record the first round left, so each making
  // reuses a record sized for an earlier case.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "Q " << c.Q << " P " << c.P << " N " << c.limits.N);
      const GeneratorStates before = seeds();
      std::vector<std::uint16_t> numbers = head(c.Q);
      const ReplayedSeries expected = replaySeries(table_, numbers, c.limits, c.Q, c.P, before);
      // The estimate and tuple counters are set before making; the second round requires them to
      // come through making unchanged.
      if (record != nullptr) {
        record->wEstQuantity = 4;
        record->wTuplesQuantity = 2;
        record->wRecognizedSubset = 1;
      }
      ASSERT_TRUE(make(c.limits, c.Q, c.P));
      EXPECT_EQ(span(record->lpPositions, c.Q), expected.starts);
      EXPECT_EQ(span(record->lpBegins, c.Q), expected.begins);
      EXPECT_EQ(span(record->lpEnds, c.Q), expected.ends);
      EXPECT_EQ(span(record->lpMinPositions, c.Q), expected.lows);
      EXPECT_EQ(span(record->lpMaxPositions, c.Q), expected.highs);
      EXPECT_EQ(span(record->lpPureData, c.limits.N), expected.pure);
      EXPECT_EQ(span(record->lpNoisyData, c.limits.N), expected.pure);
      expectSameStates(seeds(), expected.seeds);
      // Q + 1 position draws (the anchor and one per pulse), with one begin draw and one end draw
      // per pulse.
      EXPECT_EQ(seeds().seedPositions, advanced(before.seedPositions, c.Q + 1));
      EXPECT_EQ(seeds().seedCutBegin, advanced(before.seedCutBegin, c.Q));
      EXPECT_EQ(seeds().seedCutEnd, advanced(before.seedCutEnd, c.Q));
      if (round == 1) {
        EXPECT_EQ(record->wEstQuantity, 4);
        EXPECT_EQ(record->wTuplesQuantity, 2);
        EXPECT_EQ(record->wRecognizedSubset, 1);
      }
    }
  }
}

TEST_F(SeriesMaking, StartsKeepTheirWindowsAndSpacingAndKeptPartsTheirEnergy) {
  for (std::uint16_t P : {100, 75}) {
    for (std::uint16_t Q = 6; Q <= 30; Q += 4) {
      ASSERT_TRUE(make(kDefault, Q, P));
      for (int r = 0; r < Q; ++r) {
        const int start = record->lpPositions[r];
        EXPECT_GE(start, record->lpMinPositions[r]);
        EXPECT_LE(start, record->lpMaxPositions[r]);
        if (r > 0) {
          EXPECT_GE(start - record->lpPositions[r - 1], 40);
          EXPECT_LE(start - record->lpPositions[r - 1], 181);
        }
        const int b = record->lpBegins[r], e = record->lpEnds[r];
        ASSERT_LE(0, b);
        ASSERT_LE(b, e);
        ASSERT_LE(e, 19);
        const std::int16_t* samples = table_[record->lpEtalonNumbers[r] - 1].lpData;
        long long whole = 0, kept = 0;
        for (int k = 0; k < 20; ++k) whole += samples[k] * samples[k];
        for (int k = b; k <= e; ++k) kept += samples[k] * samples[k];
        // With P 100 the cut keeps the whole etalon; with P 75 a trimmed cut must still hold more
        // than 75 percent of the etalon's energy.
        if (P == 100) {
          EXPECT_EQ(b, 0);
          EXPECT_EQ(e, 19);
        } else if (b != 0 || e != 19) {
          EXPECT_GT(kept, P * whole / 100);
        }
        // Making sets the estimated position of every new pulse to -1.
        EXPECT_EQ(record->lpEstPositions[r], -1);
      }
      // The last pulse must fit inside the 1200 samples.
      EXPECT_LE(record->lpPositions[Q - 1] + 20, 1200);
    }
  }
}

TEST_F(SeriesMaking, RecordDescribesTheNewSeries) {
  size(kDefault);
  // Estimates for 30 slots and a noise level are set first, so the test can see which ones making
  // resets.
  for (int p = 0; p < 30; ++p) {
    record->lpEstEtalonNumbers[p] = 3;
    record->lpEstBegins[p] = 4;
    record->lpEstEnds[p] = 5;
  }
  record->wNoiseLevel = 17;
  sequence[0] = 7;
  ASSERT_TRUE(make(kDefault, 12, 100));
  EXPECT_EQ(record->wImpulseSize, 20);
  EXPECT_EQ(record->wImpulseQuantity, 12);
  EXPECT_EQ(record->wNoiseLevel, 0);
  EXPECT_EQ(record->wAmplitude, 128);
  EXPECT_EQ(record->wMinInterval, 40);
  EXPECT_EQ(record->wMaxInterval, 181);
  // lpFirstPulse points at the etalon of the first sequence number, 7, that is table_[6].
  EXPECT_EQ(record->lpFirstPulse, &table_[6]);
  EXPECT_EQ(record->wPulsesListSize, 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(record->lpPulsesList[i], &table_[i]);
  for (int p = 0; p < 12; ++p) {
    EXPECT_EQ(record->lpEtalonNumbers[p], sequence[p]);
    EXPECT_EQ(record->lpEstEtalonNumbers[p], 0);
    EXPECT_EQ(record->lpEstBegins[p], 0);
    EXPECT_EQ(record->lpEstEnds[p], 0);
  }
  EXPECT_EQ(record->lpEstEtalonNumbers[12], 3);  // beyond the new pulses nothing is reset
}

TEST_F(SeriesMaking, NumbersOutsideTheTableBecomeOneInSeriesAndSequence) {
  // 0 and 21 lie outside 1..20 and become 1 in both the record and the caller's sequence; 20 is
  // the last valid number and stays.
  sequence[0] = 0;
  sequence[3] = 21;
  sequence[5] = 20;
  ASSERT_TRUE(make(kDefault, 6));
  EXPECT_THAT(head(6), ElementsAre(1, 2, 3, 1, 5, 20));
  EXPECT_THAT(span(record->lpEtalonNumbers, 6), ElementsAre(1, 2, 3, 1, 5, 20));
  // The first number became 1, so the first pulse is table_[0].
  EXPECT_EQ(record->lpFirstPulse, &table_[0]);
}

TEST_F(SeriesMaking, PatternTupleModesWriteTheSequence) {
  struct Case {
    std::uint16_t mode;
    std::uint16_t position;
    std::uint16_t subsetState;  // seedSubset before the making
    std::vector<std::uint16_t> expected;
  };
  // From 11357 the mode-5 draw gives shift 2; from 11358 it gives 1.
  const Case cases[] = {
      {4, 1, 11357, {3, 5, 7, 3, 5, 7, 3}}, {2, 1, 11357, {3, 5, 7, 9, 9, 9, 9}},
      {5, 1, 11357, {7, 3, 5, 7, 3, 5, 7}}, {5, 1, 11358, {5, 7, 3, 5, 7, 3, 5}},
      {1, 6, 11357, {9, 9, 9, 9, 9, 3, 5}}, {4, 3, 11357, {9, 9, 3, 5, 7, 3, 5}},
      {0, 1, 11357, {9, 9, 9, 9, 9, 9, 9}}, {6, 1, 11357, {9, 9, 9, 9, 9, 9, 9}},
  };
  // The sequence is filled with 9, so every cell that is not 9 was written by the tuple mode: 4
  // and 5 repeat the tuple to the end (5 rotated by its shift), 1 and 2 write one copy cut at the
  // end, and 0 and 6 write nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " from " << c.position);
    size(kSevenPulses);
    setTuple({3, 5, 7}, c.mode, c.position);
    std::fill(sequence.begin(), sequence.end(), 9);
    seeds().seedSubset = c.subsetState;
    const std::uint16_t multiple = seeds().seedSubsetMultiple;
    ASSERT_TRUE(make(kSevenPulses, 7));
    EXPECT_EQ(head(7), c.expected);
    EXPECT_EQ(span(record->lpEtalonNumbers, 7),
              std::vector<std::int16_t>(c.expected.begin(), c.expected.end()));
    // Only mode 5 takes a draw from seedSubset here, and no case touches seedSubsetMultiple.
    EXPECT_EQ(seeds().seedSubset, advanced(c.subsetState, c.mode == 5 ? 1 : 0));
    EXPECT_EQ(seeds().seedSubsetMultiple, multiple);
  }
}

TEST_F(SeriesMaking, RandomTupleModesDrawTheirOffsets) {
  size(kSevenPulses);
  // Mode 1: one copy at 1 + draw mod (7 - 1 - 3 + 1) from seedSubset.
  setTuple({3, 5, 7}, 1, 2);
  std::fill(sequence.begin(), sequence.end(), 9);
  std::uint16_t state = seeds().seedSubset;
  // The maker's draw, with the low bit dropped by >> 1: shift 0 to 3 places the copy at index 1 to
  // 4, the last index that still fits 3 numbers in 7.
  const int shift = (engine::getRandom(state) >> 1) % 4;
  ASSERT_TRUE(make(kSevenPulses, 7));
  std::vector<std::uint16_t> expected(7, 9);
  for (int j = 0; j < 3; ++j) expected[1 + shift + j] = static_cast<std::uint16_t>(3 + 2 * j);
  EXPECT_EQ(head(7), expected);
  // The maker must take exactly that one draw.
  EXPECT_EQ(seeds().seedSubset, state);

  // Mode 3: repeated copies, each after a draw mod 4 from seedSubsetMultiple.
  setTuple({3, 5, 7}, 3, 1);
  std::fill(sequence.begin(), sequence.end(), 9);
  state = seeds().seedSubsetMultiple;
  std::fill(expected.begin(), expected.end(), 9);
  // Replay of mode 3: before each copy, p skips a drawn gap of 0 to 4, then as much of the tuple
  // is written as fits before index 7.
  for (int p = 0; p < 7;) {
    p += (engine::getRandom(state) >> 1) % 5;
    for (int j = 0; j < 3 && p < 7; ++j, ++p) expected[p] = static_cast<std::uint16_t>(3 + 2 * j);
  }
  const std::uint16_t subset = seeds().seedSubset;
  ASSERT_TRUE(make(kSevenPulses, 7));
  EXPECT_EQ(head(7), expected);
  EXPECT_EQ(seeds().seedSubsetMultiple, state);
  EXPECT_EQ(seeds().seedSubset, subset);
}

TEST_F(SeriesMaking, RandomCountIsDrawnAmongThePossibleCounts) {
  for (int i = 0; i < 8; ++i) {
    std::uint16_t state = seeds().seedPulsesNumber;
    // kDefault has 25 possible counts, 6 to 30, so the count is 6 plus a draw modulo 25, one draw
    // of seedPulsesNumber per making.
    const int expected = 6 + (engine::getRandom(state) >> 2) % 25;
    ASSERT_TRUE(makeRandomCount(kDefault));
    EXPECT_EQ(record->wImpulseQuantity, expected);
    EXPECT_EQ(seeds().seedPulsesNumber, state);
  }
}

TEST_F(SeriesMaking, NoPossibleCountKeepsTheRecordWithoutAMessage) {
  ASSERT_TRUE(make(kDefault, 10));
  const RecordImage before(*record);
  SeriesHeader* const given = record;
  const GeneratorStates states = seeds();
  MessageRecorder messages;
  // 110 samples with pulses exactly 20 apart: at least 6 pulses are needed and at most 5 fit.
  EXPECT_FALSE(makeRandomCount({20, 20, 20, 110}));
  // Unlike a refused explicit count, this refusal shows no message, and the record, its arrays and
  // the states stay as they were.
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(record, given);
  before.expectUnchanged(*record);
  expectSameStates(seeds(), states);
}

TEST_F(SeriesMaking, BrokenLimitsAreRefusedBeforeAnythingIsTouched) {
  struct Case {
    Limits limits;
    std::uint16_t a;
    const char* line;
  };
  // Each case breaks one limit and names its allowed range: Tmin in 1..Tmax, Tmax at least L, N in
  // L..32767, L and the list size at least 1, and each etalon at least L samples, which the
  // 20-sample etalons fail for L 21.
  const Case cases[] = {
      {{20, 0, 181, 1200}, 20, "wMinInterval: 0, допустимо от 1 до 181\n"},
      {{20, 200, 181, 1200}, 20, "wMinInterval: 200, допустимо от 1 до 181\n"},
      {{20, 10, 19, 1200}, 20, "wMaxInterval: 19, допустимо от 20 до 65535\n"},
      {{20, 40, 0, 1200}, 20, "wMaxInterval: 0, допустимо от 20 до 65535\n"},
      {{20, 40, 181, 19}, 20, "dwSeriesSize: 19, допустимо от 20 до 32767\n"},
      {{20, 40, 181, 40000}, 20, "dwSeriesSize: 40000, допустимо от 20 до 32767\n"},
      {{0, 40, 181, 1200}, 20, "wImpulseSize: 0, допустимо от 1 до 32767\n"},
      {{20, 40, 181, 1200}, 0, "wPulsesListSize: 0, допустимо от 1 до 65535\n"},
      {{21, 40, 181, 1200}, 20, "эталон 1, wSize: 20, допустимо от 21 до 65535\n"},
  };
  ASSERT_TRUE(make(kDefault, 10));
  const RecordImage before(*record);
  SeriesHeader* const given = record;
  const std::vector<std::uint16_t> sequenceBefore = sequence;
  const GeneratorStates states = seeds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string text = std::string("Недопустимые параметры ряда!\n") + c.line;
    MessageRecorder messages;
    // The three makers apply the same checks and give the same text, each under its own caption.
    EXPECT_FALSE(make(c.limits, 10, 100, c.a));
    EXPECT_FALSE(engine::getRandomNumberCutOffSeries(nullptr, c.a, table_, c.limits.L, c.limits.Tmin,
                                                     c.limits.Tmax, c.limits.N, 0, sequence.data(), 128, 100,
                                                     record));
    EXPECT_FALSE(engine::makeExtSeries(nullptr, c.a, table_, c.limits.L, c.limits.Tmin, c.limits.Tmax,
                                       c.limits.N, 10, sequence.data(), 128, 100, record));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{text, text, text}));
    EXPECT_EQ(messages.caption(0), " getCutOffSeries ");
    EXPECT_EQ(messages.caption(1), " getRandomNumberCutOffSeries ");
    EXPECT_EQ(messages.caption(2), " makeExtSeries ");
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
    EXPECT_EQ(record, given);
    before.expectUnchanged(*record);
    EXPECT_EQ(sequence, sequenceBefore);
    expectSameStates(seeds(), states);
  }
}

TEST_F(SeriesMaking, MissingEtalonsSequenceOrTupleStartAreRefused) {
  ASSERT_TRUE(make(kDefault, 10));
  // The tuple start position 0 stays invalid through the first three calls, so the test shows that
  // the etalon and sequence checks come first.
  setTuple({3, 5}, 4, 0);
  const RecordImage before(*record);
  MessageRecorder messages;

  // Etalon 14 loses its samples and is reported with size 0; it is put back before the next call.
  std::int16_t* samples = table_[13].lpData;
  table_[13].lpData = nullptr;
  EXPECT_FALSE(make(kDefault, 10));
  table_[13].lpData = samples;
  EXPECT_FALSE(
      engine::getCutOffSeries(nullptr, 20, table_, 20, 40, 181, 1200, 10, nullptr, 128, 100, record));
  // A null table is reported as etalon 1 with size 0.
  EXPECT_FALSE(engine::getCutOffSeries(nullptr, 20, nullptr, 20, 40, 181, 1200, 10, sequence.data(), 128, 100,
                                       record));
  // With table and sequence whole again, only the tuple start 0 is left to refuse.
  EXPECT_FALSE(make(kDefault, 10));

  EXPECT_EQ(messages.texts(),
            (std::vector<std::string>{
                "Недопустимые параметры ряда!\nэталон 14, wSize: 0, допустимо от 20 до 65535\n",
                "Недопустимые параметры ряда!\nнет последовательности эталонов\n",
                "Недопустимые параметры ряда!\nэталон 1, wSize: 0, допустимо от 20 до 65535\n",
                "Недопустимые параметры ряда!\nwSubsetInitPosition: 0, допустимо от 1 до 65535\n"}));
  before.expectUnchanged(*record);
  setTuple({3, 5}, 7, 0);  // a mode that inserts nothing needs no start
  EXPECT_TRUE(make(kDefault, 10));
}

TEST_F(SeriesMaking, UndersizedRecordIsRefusedByTheMaker) {
  size({20, 40, 181, 600});
  const RecordImage before(*record);
  MessageRecorder messages;
  // makeExtSeries does not resize: a record sized for 600 samples cannot take 1200, and the text
  // lists the series size, most pulses and list size needed; a null record gets the same text.
  EXPECT_FALSE(
      engine::makeExtSeries(nullptr, 20, table_, 20, 40, 181, 1200, 10, sequence.data(), 128, 100, record));
  EXPECT_FALSE(
      engine::makeExtSeries(nullptr, 20, table_, 20, 40, 181, 1200, 10, sequence.data(), 128, 100, nullptr));
  const std::string text =
      "Недопустимые параметры ряда!\nзапись ряда не рассчитана на dwSeriesSize: 1200, wMaxPulses: 30, "
      "wPulsesListSize: 20\n";
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{text, text}));
  EXPECT_EQ(messages.caption(0), " makeExtSeries ");
  before.expectUnchanged(*record);
}

TEST_F(SeriesMaking, FailedRecordIsReportedAfterTheCallerLostIt) {
  ASSERT_TRUE(make(kDefault, 10));
  std::vector<std::string> texts;
  std::vector<std::string> captions;
  std::vector<bool> recordHeld;
  // The handler records each box and whether the test's record pointer was still set while it was
  // open.
  auto previous = platform::setMessageBoxHandler([&](const platform::MessageBoxRequest& request) {
    texts.push_back(request.text);
    captions.push_back(request.caption.value_or("<none>"));
    recordHeld.push_back(record != nullptr);
    if (record != nullptr) {
      EXPECT_EQ(record->dwSeriesSize, 1200u);  // still whole while the box is open
    }
    return platform::kAnswerOk;
  });
  {
    AllocationFailure failure(2);  // the data block, after the work array
    EXPECT_FALSE(make({20, 40, 181, 2400}, 20));
  }
  platform::setMessageBoxHandler(previous);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(texts, (std::vector<std::string>{"Нет памяти для newSeriesHeader->lpPureData!",
                                             "Не могу выделить память для lpSeriesHeader!"}));
  EXPECT_EQ(captions, (std::vector<std::string>{" getExtSeriesHeader ", " getCutOffSeries "}));
  // The first box comes while the old record is still whole; by the second box, the caller's
  // pointer is already null.
  EXPECT_EQ(recordHeld, (std::vector<bool>{true, false}));

  MessageRecorder messages;
  {
    AllocationFailure failure(2);  // the record, after the work array
    EXPECT_FALSE(make(kDefault, 10));
  }
  // A failure of the record allocation itself gives the same two-box pattern, with its own first
  // text.
  EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Нет памяти для newSeriesHeader!",
                                                        "Не могу выделить память для lpSeriesHeader!"}));
  EXPECT_EQ(messages.messages()[1].flags, platform::kMessageOk | platform::kMessageIconWarning);
  EXPECT_EQ(record, nullptr);
}

TEST_F(SeriesMaking, FailedWorkArrayLeavesRecordAndSequenceAsTheyWere) {
  ASSERT_TRUE(make(kDefault, 10));
  // A tuple and the out-of-table number 0 are set so that any making that got far enough would
  // rewrite the sequence.
  setTuple({4, 4}, 4, 1);
  sequence[2] = 0;
  const RecordImage before(*record);
  const std::vector<std::uint16_t> sequenceBefore = sequence;
  const GeneratorStates states = seeds();
  MessageRecorder messages;
  {
    AllocationFailure failure(1);  // the work array, obtained before the record is resized
    EXPECT_FALSE(make({20, 40, 100, 2000}, 25));
  }
  // This box has no caption and only the OK flag, unlike the warnings of the other refusals.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Нет памяти для PartialEnergy!"});
  EXPECT_EQ(messages.caption(0), "<none>");
  EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk);
  before.expectUnchanged(*record);
  EXPECT_EQ(sequence, sequenceBefore);
  expectSameStates(seeds(), states);
}

TEST_F(SeriesMaking, NoiseReplacesTheObservedSeries) {
  ASSERT_TRUE(make(kDefault, 10));
  // Sample 0 sits at the top of the 16-bit range to show that the noisy sum wraps rather than
  // saturating.
  record->lpPureData[0] = 32767;
  // A fixed noise state lets the loop below draw the same values, one getGaussRandom call of mean
  // 0 and level 20 per sample.
  seeds().seedNoise = 10597;
  engine::addNoiseToSeries(nullptr, 20, 128, record, seeds().seedNoise);
  EXPECT_EQ(record->lpNoisyData[0], -32748);  // 32767 + 21, kept to 16 bits
  EXPECT_EQ(record->wNoiseLevel, 20);
  std::uint16_t state = 10597;
  for (std::uint32_t i = 0; i < 1200; ++i) {
    const std::int32_t noise = engine::getGaussRandom(state, 0, 20);
    ASSERT_EQ(record->lpNoisyData[i], static_cast<std::int16_t>(record->lpPureData[i] + noise)) << i;
  }
  EXPECT_EQ(seeds().seedNoise, state);

  // At level 0 the noisy copy equals the pure series and the level is stored as 0, yet the state
  // still advances 12 steps per sample, 12 * 1200 in all.
  engine::addNoiseToSeries(nullptr, 0, 128, record, seeds().seedNoise);
  EXPECT_EQ(span(record->lpNoisyData, 1200), span(record->lpPureData, 1200));
  EXPECT_EQ(record->wNoiseLevel, 0);
  EXPECT_EQ(seeds().seedNoise, advanced(state, 12 * 1200));
  // The test only requires that a call with a null record returns.
  engine::addNoiseToSeries(nullptr, 20, 128, nullptr, seeds().seedNoise);
}

}  // namespace

namespace {

TEST_F(SeriesMaking, SequentialStartsFollowEachOtherAndGiveTheCount) {
  struct Case {
    Limits limits;
    std::uint16_t P;
  };
  const Case cases[] = {
      {kDefault, 100},
      {kDefault, 75},
      {kSevenPulses, 100},
      {kSevenPulses, 50},
      {{20, 10, 30, 300}, 75},   // overlapping pulses: the later one is stored over
                                 // the earlier
      {{20, 20, 20, 200}, 100},  // packed end to end: every count is 10
  };
  // Three rounds reuse one record; the count passed is the fewest possible, and the maker sets the
  // real count from its own draws.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "round " << round << " P " << c.P << " N " << c.limits.N);
      const GeneratorStates before = seeds();
      std::vector<std::uint16_t> numbers = sequence;
      // numbers is a copy, so the replay can redraw out-of-table numbers without touching
      // sequence.
      const ReplayedSeries expected = replaySequential(table_, numbers, c.limits, c.P, before);
      const auto count = static_cast<int>(expected.starts.size());
      const auto fewest = static_cast<std::uint16_t>(
          std::max<std::uint32_t>((c.limits.N + c.limits.L - 1) / c.limits.Tmax, 1));
      ASSERT_TRUE(makeSequential(c.limits, fewest, c.P));
      EXPECT_EQ(record->wImpulseQuantity, count);
      EXPECT_EQ(span(record->lpPositions, count), expected.starts);
      EXPECT_EQ(span(record->lpBegins, count), expected.begins);
      EXPECT_EQ(span(record->lpEnds, count), expected.ends);
      EXPECT_EQ(span(record->lpMinPositions, count), expected.lows);
      EXPECT_EQ(span(record->lpMaxPositions, count), expected.highs);
      EXPECT_EQ(span(record->lpPureData, c.limits.N), expected.pure);
      EXPECT_EQ(span(record->lpNoisyData, c.limits.N), expected.pure);
      for (int r = 0; r < count; ++r) EXPECT_EQ(record->lpEstPositions[r], -1);
      expectSameStates(seeds(), expected.seeds);
      // The draw that passed the last start is made and dropped, unless the count reached the most.
      const int extra = count < record->wMaxPulses ? 1 : 0;
      EXPECT_EQ(seeds().seedPositions, advanced(before.seedPositions, count + extra));
      EXPECT_EQ(seeds().seedCutBegin, advanced(before.seedCutBegin, count));
      EXPECT_EQ(seeds().seedCutEnd, advanced(before.seedCutEnd, count));
      // With N 200 and both spacings 20, every possible count is 10: the first start is forced to
      // 0 and the last to 180.
      if (c.limits.N == 200) {
        EXPECT_EQ(count, 10);
      }
    }
  }
}

TEST_F(SeriesMaking, SequentialFirstStartSpansEveryCountsFirstWindow) {
  // N 300, L 20, Tmin 40, Tmax 60: counts 5 to 8, first starts 0 (8 pulses) to 40 (5 pulses), last start 280.
  ASSERT_TRUE(makeSequential(kSevenPulses, 5));
  EXPECT_EQ(record->wMinPulses, 5);
  EXPECT_EQ(record->wMaxPulses, 8);
  EXPECT_EQ(record->lpMinPositions[0], 0);
  EXPECT_EQ(record->lpMaxPositions[0], 40);
  const int last = record->wImpulseQuantity - 1;
  EXPECT_LE(record->lpPositions[last], 280);
  EXPECT_LE(record->lpMaxPositions[last], 280);
  // Each later window runs from the previous start plus Tmin to the previous start plus Tmax,
  // clipped at the greatest last start.
  for (int r = 1; r <= last; ++r) {
    EXPECT_EQ(record->lpMinPositions[r], record->lpPositions[r - 1] + 40);
    EXPECT_EQ(record->lpMaxPositions[r], std::min(record->lpPositions[r - 1] + 60, 280));
  }
}

TEST_F(SeriesMaking, SequentialNumbersOutsideTheTableAreDrawnAnew) {
  // Indexes 0 and 2 are out of the table and are redrawn in order from seedPulsesNumber; 20 is
  // valid and stays.
  sequence[0] = 0;
  sequence[2] = 21;
  sequence[3] = 20;
  const std::uint16_t drawn = seeds().seedPulsesNumber;
  std::uint16_t state = drawn;
  const std::uint16_t first = static_cast<std::uint16_t>((engine::getRandom(state) >> 2) % 20 + 1);
  const std::uint16_t second = static_cast<std::uint16_t>((engine::getRandom(state) >> 2) % 20 + 1);
  ASSERT_TRUE(makeSequential(kDefault, 6));
  EXPECT_THAT(head(4), ElementsAre(first, 2, second, 20));
  EXPECT_THAT(span(record->lpEtalonNumbers, 4), ElementsAre(first, 2, second, 20));
  EXPECT_EQ(seeds().seedPulsesNumber, state);
  // The first pulse is the etalon of the redrawn first number.
  EXPECT_EQ(record->lpFirstPulse, &table_[first - 1]);
}

TEST_F(SeriesMaking, SequentialSeriesInsertsNoPatternTuple) {
  size(kDefault);
  setTuple({3, 5, 7}, 4, 0);  // a start position the tuple makers would refuse
  const GeneratorStates before = seeds();
  const std::vector<std::uint16_t> sequenceBefore = sequence;
  MessageRecorder messages;
  ASSERT_TRUE(makeSequential(kDefault, 6));
  // The sequential maker neither checks nor applies the tuple: no message, the sequence as it was,
  // seedSubset unchanged, and the tuple still stored with its 3 numbers.
  EXPECT_TRUE(messages.messages().empty());
  EXPECT_EQ(
      head(record->wImpulseQuantity),
      std::vector<std::uint16_t>(sequenceBefore.begin(), sequenceBefore.begin() + record->wImpulseQuantity));
  EXPECT_EQ(seeds().seedSubset, before.seedSubset);
  EXPECT_EQ(record->wSelectedSubsetSize, 3);
}

TEST_F(SeriesMaking, SequentialCountOutsideThePossibleOnesIsRefusedInOneLine) {
  ASSERT_TRUE(make(kDefault, 12));
  // For kDefault, 5 is below the fewest of 6 and 31 is above the most of 30.
  for (std::uint16_t Q : {5, 31}) {
    const RecordImage image(*record);
    const GeneratorStates before = seeds();
    const std::vector<std::uint16_t> sequenceBefore = sequence;
    MessageRecorder messages;
    EXPECT_FALSE(engine::makeSequentialSeries(nullptr, 20, table_, 20, 40, 181, 1200, Q, sequence.data(), 128,
                                              100, record));
    image.expectUnchanged(*record);
    // Through the sizing maker the record takes its new limits first, as for the other makers.
    EXPECT_FALSE(makeSequential(kDefault, Q));
    // Both refusals give one line with no parameter list, unlike the cut-off makers, and both
    // carry the makeExtSeries caption.
    ASSERT_EQ(messages.texts(), std::vector<std::string>(2, "Несовместимые входные параметры!"));
    EXPECT_EQ(messages.caption(0), " makeExtSeries ");
    EXPECT_EQ(messages.messages()[0].flags, platform::kMessageOk | platform::kMessageIconWarning);
    // The pulse count from the earlier making survives both refusals.
    EXPECT_EQ(record->wImpulseQuantity, 12);
    EXPECT_EQ(sequence, sequenceBefore);
    expectSameStates(seeds(), before);
  }
}

TEST_F(SeriesMaking, SequentialMakerInASizedRecordDrawsAsTheSizingOne) {
  size(kSevenPulses);
  const GeneratorStates before = seeds();
  std::vector<std::uint16_t> numbers = sequence;
  // Given a record already sized for kSevenPulses, makeSequentialSeries must draw the same starts
  // and leave the same states as the replay.
  const ReplayedSeries expected = replaySequential(table_, numbers, kSevenPulses, 100, before);
  ASSERT_TRUE(engine::makeSequentialSeries(nullptr, 20, table_, 20, 40, 60, 300, 7, sequence.data(), 128, 100,
                                           record));
  EXPECT_EQ(span(record->lpPositions, record->wImpulseQuantity), expected.starts);
  expectSameStates(seeds(), expected.seeds);
}

}  // namespace
