#include "engine/series_generation.h"

#include <algorithm>
#include <string>

#include "engine/engine_state.h"
#include "engine/random_generator.h"
#include "engine/series_limits.h"
#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace engine {
namespace {

constexpr const char* kMakingCaption = " makeExtSeries ";
constexpr const char* kFixedCountCaption = " getCutOffSeries ";
constexpr const char* kRandomCountCaption = " getRandomNumberCutOffSeries ";

// Everything that makes one series, gathered once so that the steps take one argument.
struct SeriesRequest {
  std::uint16_t a;
  PulseHeader* etalons;
  std::int32_t L;
  std::int32_t Tmin;
  std::int32_t Tmax;
  std::int32_t N;
  std::int32_t Q;
  std::uint16_t* sequence;
  std::uint16_t P;
};

struct StartWindow {
  std::int32_t low;
  std::int32_t high;
};

struct KeptPart {
  std::int32_t begin;
  std::int32_t end;
};

bool refuseBrokenLimits(platform::Window* owner, const char* caption, std::uint16_t a,
                        const PulseHeader* etalons, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::uint32_t N, const std::uint16_t* sequence, const SeriesHeader* record) {
  const std::string fault = seriesMakingFault(a, etalons, L, Tmin, Tmax, N, sequence, record);
  if (fault.empty()) return false;
  platform::messageBox(owner, fault, caption, platform::kMessageOk | platform::kMessageIconWarning);
  return true;
}

bool recordTooSmall(const SeriesHeader* record, std::uint32_t N, const PulseCountLimits& limits,
                    std::uint16_t a) {
  return record == nullptr || record->lpPureData == nullptr || record->dwMaxSeriesSize < N ||
         record->wMaxPulsesAlloc < limits.wMaxPulses || record->wMaxPulsesList < a;
}

void refuseSmallRecord(platform::Window* owner, std::uint32_t N, const PulseCountLimits& limits,
                       std::uint16_t a) {
  const std::string text = platform::formatted<255>(
      "Недопустимые параметры ряда!\nзапись ряда не рассчитана на dwSeriesSize: %u, wMaxPulses: %u, "
      "wPulsesListSize: %u\n",
      static_cast<unsigned>(N), static_cast<unsigned>(limits.wMaxPulses), static_cast<unsigned>(a));
  platform::messageBox(owner, text, kMakingCaption, platform::kMessageOk | platform::kMessageIconWarning);
}

// The sequential maker, which does not follow the count, names the refusal only.
void refuseCountBriefly(platform::Window* owner, const SeriesRequest& /*request*/,
                        const PulseCountLimits& /*limits*/, const SeriesHeader& /*record*/) {
  platform::messageBox(owner, "Несовместимые входные параметры!", kMakingCaption,
                       platform::kMessageOk | platform::kMessageIconWarning);
}

// The bracketed numbers are the record's as it stands; with no record yet they are 0.
void refuseCount(platform::Window* owner, const SeriesRequest& request, const PulseCountLimits& limits,
                 const SeriesHeader& record) {
  const std::string text = platform::formatted<511>(
      "Несовместимые входные параметры!\n"
      "\n"
      "dwSeriesSize: %d [%d]\n"
      "wImpulseSize: %d [%d]\n"
      "wMinPulses: %d [%d]\n"
      "wMaxPulses: %d [%d]\n"
      "wImpulseQuantity: %d\n"
      "\n",
      request.N, static_cast<int>(record.dwSeriesSize), request.L, record.wImpulseSize, limits.wMinPulses,
      record.wMinPulses, limits.wMaxPulses, record.wMaxPulses, request.Q);
  platform::messageBox(owner, text, kMakingCaption, platform::kMessageOk | platform::kMessageIconWarning);
}

// Writes tuple members t[j..k) at sequence[p..), stopping at the end of the tuple or of the sequence.
void copyTuple(const std::int16_t* tuple, std::int32_t k, std::int32_t j, std::int32_t& p, std::int32_t Q,
               std::uint16_t* sequence) {
  for (; j < k && p < Q; ++j, ++p) sequence[p] = static_cast<std::uint16_t>(tuple[j]);
}

void insertPatternTuple(const SeriesHeader& record, std::uint16_t* sequence, std::int32_t Q) {
  const std::int32_t k = record.wSelectedSubsetSize;
  if (k == 0) return;
  const std::int16_t* tuple = record.lpSelectedSubset;
  GeneratorStates& seeds = engineState().seeds;
  std::int32_t p = record.wSubsetInitPosition - 1;
  const std::int32_t span = Q - p - k + 1;
  switch (record.wSubsetEmployment) {
    case 1:  // single random
      if (span > 0) p += (getRandom(seeds.seedSubset) >> 1) % span;
      copyTuple(tuple, k, 0, p, Q, sequence);
      break;
    case 2:  // single fixed
      copyTuple(tuple, k, 0, p, Q, sequence);
      break;
    case 3:  // multiple random
      while (p < Q) {
        if (span > 0) p += (getRandom(seeds.seedSubsetMultiple) >> 1) % span;
        copyTuple(tuple, k, 0, p, Q, sequence);
      }
      break;
    case 4:  // complete
      while (p < Q) copyTuple(tuple, k, 0, p, Q, sequence);
      break;
    case 5: {  // shifted complete
      const std::int32_t shift = (getRandom(seeds.seedSubset) >> 1) % k;
      copyTuple(tuple, k, shift, p, Q, sequence);
      while (p < Q) copyTuple(tuple, k, 0, p, Q, sequence);
      break;
    }
    default:
      break;
  }
}

// Gives every pulse a valid etalon (1 for a number outside the table, also in the caller's sequence), the
// whole etalon as its kept part and no detected pulse.
void resetPulse(SeriesHeader& record, const SeriesRequest& request, std::int32_t p) {
  record.lpEtalonNumbers[p] = static_cast<std::int16_t>(request.sequence[p]);
  record.lpEstEtalonNumbers[p] = 0;
  record.lpEstBegins[p] = 0;
  record.lpEstEnds[p] = 0;
  record.lpBegins[p] = 0;
  record.lpEnds[p] = static_cast<std::int16_t>(request.L - 1);
}

bool outsideTable(const SeriesRequest& request, std::int32_t p) {
  return request.sequence[p] < 1 || request.sequence[p] > request.a;
}

void resetPulses(SeriesHeader& record, const SeriesRequest& request) {
  for (std::int32_t p = 0; p < request.Q; ++p) {
    if (outsideTable(request, p)) request.sequence[p] = 1;
    resetPulse(record, request, p);
  }
}

// Admissible start window of pulse r of the Q pulses, as the series stores it.
StartWindow admissibleWindow(const SeriesRequest& q, std::int32_t r) {
  const StartBounds bounds =
      startBounds(static_cast<std::uint32_t>(q.N), static_cast<std::uint16_t>(q.L),
                  static_cast<std::uint16_t>(q.Tmin), static_cast<std::uint16_t>(q.Tmax), q.Q, r);
  return {static_cast<std::int32_t>(bounds.low), static_cast<std::int32_t>(bounds.high)};
}

// A random contiguous part [begin, end] of the etalon holding more than P percent of its energy (or the whole
// etalon). Both ends are drawn, also when the part is bound to be whole.
KeptPart cutPulse(const std::int16_t* samples, const SeriesRequest& q, std::int64_t* partialEnergy) {
  const std::int32_t L = q.L;
  partialEnergy[0] = 0;
  for (std::int32_t k = 0; k < L; ++k) partialEnergy[k + 1] = partialEnergy[k] + samples[k] * samples[k];
  const std::int64_t energy = partialEnergy[L];
  const std::int64_t threshold = q.P * energy / 100;
  std::int32_t latestBegin = 0;
  while (latestBegin < L - 1 && energy - partialEnergy[latestBegin + 1] > threshold) ++latestBegin;
  GeneratorStates& seeds = engineState().seeds;
  const std::int32_t begin = getRandom(seeds.seedCutBegin) % (latestBegin + 1);
  std::int32_t earliestEnd = L - 1;
  while (earliestEnd > begin && partialEnergy[earliestEnd] - partialEnergy[begin] > threshold) --earliestEnd;
  const std::int32_t end = earliestEnd + getRandom(seeds.seedCutEnd) % (L - earliestEnd);
  return {begin, end};
}

// Draws the start of pulse r within [low, high], cuts its etalon and stores the kept samples over whatever an
// earlier pulse left there.
std::int32_t drawStart(StartWindow window) {
  const std::int32_t width = window.high - window.low + 1;
  return window.low + (getRandom(engineState().seeds.seedPositions) >> 2) % width;
}

void placePulseAt(SeriesHeader& record, const SeriesRequest& q, std::int32_t r, std::int32_t start,
                  std::int64_t* partialEnergy) {
  const std::int16_t* samples = q.etalons[q.sequence[r] - 1].lpData;
  const KeptPart part = cutPulse(samples, q, partialEnergy);
  for (std::int32_t k = part.begin; k <= part.end; ++k) record.lpPureData[start + k] = samples[k];
  record.lpPositions[r] = static_cast<std::int16_t>(start);
  record.lpEstPositions[r] = -1;
  record.lpBegins[r] = static_cast<std::int16_t>(part.begin);
  record.lpEnds[r] = static_cast<std::int16_t>(part.end);
}

void placePulse(SeriesHeader& record, const SeriesRequest& q, std::int32_t r, StartWindow window,
                std::int64_t* partialEnergy) {
  placePulseAt(record, q, r, drawStart(window), partialEnergy);
}

// The anchor pulse first, anywhere in its window; then each later pulse Tmin to Tmax after the one before it,
// and each earlier pulse Tmin to Tmax before the one after it.
void placePulses(SeriesHeader& record, const SeriesRequest& q, std::int64_t* partialEnergy) {
  for (std::int32_t r = 0; r < q.Q; ++r) {
    const StartWindow window = admissibleWindow(q, r);
    record.lpMinPositions[r] = static_cast<std::int16_t>(window.low);
    record.lpMaxPositions[r] = static_cast<std::int16_t>(window.high);
  }
  const std::int32_t anchor = (getRandom(engineState().seeds.seedPositions) >> 2) % q.Q;
  placePulse(record, q, anchor, {record.lpMinPositions[anchor], record.lpMaxPositions[anchor]},
             partialEnergy);
  for (std::int32_t r = anchor + 1; r < q.Q; ++r) {
    const std::int32_t previous = record.lpPositions[r - 1];
    const StartWindow window{std::max<std::int32_t>(record.lpMinPositions[r], previous + q.Tmin),
                             std::min<std::int32_t>(record.lpMaxPositions[r], previous + q.Tmax)};
    placePulse(record, q, r, window, partialEnergy);
  }
  for (std::int32_t r = anchor - 1; r >= 0; --r) {
    const std::int32_t next = record.lpPositions[r + 1];
    const StartWindow window{std::max<std::int32_t>(record.lpMinPositions[r], next - q.Tmax),
                             std::min<std::int32_t>(record.lpMaxPositions[r], next - q.Tmin)};
    placePulse(record, q, r, window, partialEnergy);
  }
}

// Work array of the cumulative energies of one etalon; its failure is reported.
std::int64_t* allocatePartialEnergy(platform::Window* owner, std::uint16_t L) {
  auto* partialEnergy = platform::allocateArray<std::int64_t>(std::size_t{L} + 1);
  if (partialEnergy == nullptr) {
    platform::messageBox(owner, "Нет памяти для PartialEnergy!", nullptr, platform::kMessageOk);
  }
  return partialEnergy;
}

// Where the pulses of any possible count may lie: the first pulse starts no earlier than the fewest room
// allows for the most pulses and no later than the fewest pulses allow; the last starts no later than the
// most pulses allow. The bounds of startBounds are monotonic in the count, so the extreme counts give them.
struct SequentialRange {
  StartWindow first;
  std::int32_t lastStart;
};

SequentialRange sequentialRange(const SeriesRequest& q, const PulseCountLimits& limits) {
  const auto bounds = [&q](std::int64_t M, std::int64_t r) {
    return startBounds(static_cast<std::uint32_t>(q.N), static_cast<std::uint16_t>(q.L),
                       static_cast<std::uint16_t>(q.Tmin), static_cast<std::uint16_t>(q.Tmax), M, r);
  };
  const std::int64_t most = limits.wMaxPulses;
  return {{static_cast<std::int32_t>(bounds(most, 0).low),
           static_cast<std::int32_t>(bounds(limits.wMinPulses, 0).high)},
          static_cast<std::int32_t>(bounds(most, most - 1).high)};
}

// Starts drawn one after another from the series start, each Tmin to Tmax after the one before, until a
// drawn start passes the last place a last pulse may take; the count follows from the placement. Like the
// other makers the starts come from seedPositions. Each pulse stores the range its start was drawn from as
// its window, cut at the last place a pulse may start, since a start beyond it ends the series. A number
// outside the table is replaced by a drawn one, in the caller's sequence too. Returns the count.
std::int32_t placeSequentialPulses(SeriesHeader& record, const SeriesRequest& q,
                                   const PulseCountLimits& limits, std::int64_t* partialEnergy) {
  const SequentialRange range = sequentialRange(q, limits);
  StartWindow window = range.first;
  std::int32_t count = 0;
  while (count < limits.wMaxPulses) {
    const std::int32_t start = drawStart(window);
    if (start > range.lastStart) break;
    if (outsideTable(q, count)) {
      q.sequence[count] =
          static_cast<std::uint16_t>((getRandom(engineState().seeds.seedPulsesNumber) >> 2) % q.a + 1);
    }
    resetPulse(record, q, count);
    record.lpMinPositions[count] = static_cast<std::int16_t>(window.low);
    record.lpMaxPositions[count] = static_cast<std::int16_t>(std::min(window.high, range.lastStart));
    placePulseAt(record, q, count, start, partialEnergy);
    window = {start + q.Tmin, start + q.Tmax};
    ++count;
  }
  return count;
}

using CountRefusal = void (*)(platform::Window*, const SeriesRequest&, const PulseCountLimits&,
                              const SeriesHeader&);

// The checks both makers share: a record sized for the series and a possible count.
bool acceptsRequest(platform::Window* owner, const SeriesRequest& request, const PulseCountLimits& limits,
                    const SeriesHeader* record, CountRefusal refuse) {
  const auto N = static_cast<std::uint32_t>(request.N);
  if (recordTooSmall(record, N, limits, request.a)) {
    refuseSmallRecord(owner, N, limits, request.a);
    return false;
  }
  if (request.Q < limits.wMinPulses || request.Q > limits.wMaxPulses) {
    refuse(owner, request, limits, *record);
    return false;
  }
  return true;
}

PulseCountLimits limitsOf(const SeriesRequest& request) {
  return pulseCountLimits(static_cast<std::uint16_t>(request.L), static_cast<std::uint16_t>(request.Tmin),
                          static_cast<std::uint16_t>(request.Tmax), static_cast<std::uint32_t>(request.N));
}

void startSeries(SeriesHeader& record, const SeriesRequest& request, const PulseCountLimits& limits,
                 std::int16_t A) {
  record.dwSeriesSize = static_cast<std::uint32_t>(request.N);
  record.wMaxPulses = limits.wMaxPulses;
  record.wMinPulses = limits.wMinPulses;
  record.wNoiseLevel = 0;
  record.wAmplitude = static_cast<std::uint16_t>(A);
}

void clearSamples(SeriesHeader& record, const SeriesRequest& request) {
  record.wPulsesListSize = request.a;
  for (std::uint16_t i = 0; i < request.a; ++i) record.lpPulsesList[i] = &request.etalons[i];
  std::fill(record.lpPureData, record.lpPureData + request.N, std::int16_t{0});
}

void finishSeries(SeriesHeader& record, const SeriesRequest& request, std::int32_t count) {
  record.wMinInterval = static_cast<std::uint16_t>(request.Tmin);
  record.wMaxInterval = static_cast<std::uint16_t>(request.Tmax);
  record.wImpulseSize = static_cast<std::uint16_t>(request.L);
  record.wImpulseQuantity = static_cast<std::uint16_t>(count);
  std::copy(record.lpPureData, record.lpPureData + request.N, record.lpNoisyData);
  record.lpFirstPulse = record.lpPulsesList[request.sequence[0] - 1];
}

// Makes the series in a record sized for it. The limits are already checked.
bool buildSeries(platform::Window* owner, const SeriesRequest& request, std::int16_t A, SeriesHeader* record,
                 std::int64_t* partialEnergy) {
  const PulseCountLimits limits = limitsOf(request);
  if (!acceptsRequest(owner, request, limits, record, refuseCount)) return false;
  startSeries(*record, request, limits, A);
  insertPatternTuple(*record, request.sequence, request.Q);
  resetPulses(*record, request);
  clearSamples(*record, request);
  placePulses(*record, request, partialEnergy);
  finishSeries(*record, request, request.Q);
  return true;
}

// The sequential series: no pattern tuple, and the count, though checked, is left to the placement.
bool buildSequentialSeries(platform::Window* owner, const SeriesRequest& request, std::int16_t A,
                           SeriesHeader* record, std::int64_t* partialEnergy) {
  const PulseCountLimits limits = limitsOf(request);
  if (!acceptsRequest(owner, request, limits, record, refuseCountBriefly)) return false;
  startSeries(*record, request, limits, A);
  clearSamples(*record, request);
  finishSeries(*record, request, placeSequentialPulses(*record, request, limits, partialEnergy));
  return true;
}

using SeriesBuilder = bool (*)(platform::Window*, const SeriesRequest&, std::int16_t, SeriesHeader*,
                               std::int64_t*);

// The work array is obtained before the record is resized, so that its failure leaves the record whole.
bool sizeAndMakeSeries(platform::Window* owner, const SeriesRequest& request, std::int16_t A,
                       SeriesHeader*& record, SeriesBuilder build = buildSeries) {
  std::int64_t* partialEnergy = allocatePartialEnergy(owner, static_cast<std::uint16_t>(request.L));
  if (partialEnergy == nullptr) return false;
  record = getCutOffSeriesHeader(
      owner, request.a, static_cast<std::uint16_t>(request.L), static_cast<std::uint16_t>(request.Tmin),
      static_cast<std::uint16_t>(request.Tmax), static_cast<std::uint32_t>(request.N), record);
  bool made = false;
  if (record == nullptr) {
    platform::messageBox(owner, "Не могу выделить память для lpSeriesHeader!", kFixedCountCaption,
                         platform::kMessageOk | platform::kMessageIconWarning);
  } else {
    made = build(owner, request, A, record, partialEnergy);
  }
  platform::release(partialEnergy);
  return made;
}

}  // namespace

namespace {

bool makeInSizedRecord(platform::Window* owner, const SeriesRequest& request, std::int16_t A,
                       SeriesHeader* record, SeriesBuilder build) {
  std::int64_t* partialEnergy = allocatePartialEnergy(owner, static_cast<std::uint16_t>(request.L));
  if (partialEnergy == nullptr) return false;
  const bool made = build(owner, request, A, record, partialEnergy);
  platform::release(partialEnergy);
  return made;
}

}  // namespace

bool makeExtSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                   std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                   std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader* record) {
  if (refuseBrokenLimits(owner, kMakingCaption, a, etalons, L, Tmin, Tmax, N, sequence, record)) return false;
  return makeInSizedRecord(owner, {a, etalons, L, Tmin, Tmax, static_cast<std::int32_t>(N), Q, sequence, P},
                           A, record, buildSeries);
}

bool makeSequentialSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                          std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                          std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader* record) {
  // The pattern tuple is not inserted, so its start position does not matter: no record is checked for it.
  if (refuseBrokenLimits(owner, kMakingCaption, a, etalons, L, Tmin, Tmax, N, sequence, nullptr))
    return false;
  return makeInSizedRecord(owner, {a, etalons, L, Tmin, Tmax, static_cast<std::int32_t>(N), Q, sequence, P},
                           A, record, buildSequentialSeries);
}

bool getSequentialCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons,
                               std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                               std::uint16_t Q, std::uint16_t* sequence, std::int16_t A, std::uint16_t P,
                               SeriesHeader*& record) {
  if (refuseBrokenLimits(owner, kFixedCountCaption, a, etalons, L, Tmin, Tmax, N, sequence, nullptr))
    return false;
  return sizeAndMakeSeries(owner, {a, etalons, L, Tmin, Tmax, static_cast<std::int32_t>(N), Q, sequence, P},
                           A, record, buildSequentialSeries);
}

bool getCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons, std::uint16_t L,
                     std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N, std::uint16_t Q,
                     std::uint16_t* sequence, std::int16_t A, std::uint16_t P, SeriesHeader*& record) {
  if (refuseBrokenLimits(owner, kFixedCountCaption, a, etalons, L, Tmin, Tmax, N, sequence, record))
    return false;
  const SeriesRequest request{a, etalons, L, Tmin, Tmax, static_cast<std::int32_t>(N), Q, sequence, P};
  // An impossible count is refused before the record is resized, so that the old series stays whole.
  const PulseCountLimits limits = pulseCountLimits(L, Tmin, Tmax, N);
  if (Q < limits.wMinPulses || Q > limits.wMaxPulses) {
    refuseCount(owner, request, limits, record != nullptr ? *record : SeriesHeader{});
    return false;
  }
  return sizeAndMakeSeries(owner, request, A, record);
}

bool getRandomNumberCutOffSeries(platform::Window* owner, std::uint16_t a, PulseHeader* etalons,
                                 std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax, std::uint32_t N,
                                 std::uint16_t /*Q*/, std::uint16_t* sequence, std::int16_t A,
                                 std::uint16_t P, SeriesHeader*& record) {
  if (refuseBrokenLimits(owner, kRandomCountCaption, a, etalons, L, Tmin, Tmax, N, sequence, record))
    return false;
  const PulseCountLimits limits = pulseCountLimits(L, Tmin, Tmax, N);
  if (limits.wMaxPulses < limits.wMinPulses) return false;
  const std::int32_t choices = limits.wMaxPulses - limits.wMinPulses + 1;
  const auto Q = static_cast<std::uint16_t>(limits.wMinPulses +
                                            (getRandom(engineState().seeds.seedPulsesNumber) >> 2) % choices);
  return sizeAndMakeSeries(owner, {a, etalons, L, Tmin, Tmax, static_cast<std::int32_t>(N), Q, sequence, P},
                           A, record);
}

void addNoiseToSeries(platform::Window* /*owner*/, std::int16_t level, std::int16_t /*amplitude*/,
                      SeriesHeader* record, std::uint16_t& state) {
  if (record == nullptr) return;
  addGaussianDeviates(state, level, record->lpPureData, record->lpNoisyData, record->dwSeriesSize);
  record->wNoiseLevel = static_cast<std::uint16_t>(level);
}

}  // namespace engine
