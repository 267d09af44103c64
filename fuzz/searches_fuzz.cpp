// Every search entry point with arbitrary arguments and an arbitrary series: the etalon table, the series
// record (its size, samples, pulse counts and stored windows), the chain record (or none), Tmin, Tmax, the
// saved-energy level, the candidate list, the tuple or tuples and the proceeding mode.
//
// The harness keeps only what a caller must guarantee: the records are made by their constructors (so their
// blocks match their capacities, and the series holds no more samples than its capacity), every array has
// the entries its count says, and each etalon holds wSize samples. Everything else is what the fuzzer
// gives; a search must run or refuse with a message, and leave both records consistent, its detected pulses
// inside the series.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/chains_header.h"
#include "engine/pulse_header.h"
#include "engine/searches.h"
#include "engine/series_header.h"
#include "engine/tuple_searches.h"
#include "fuzz/fuzz_check.h"
#include "platform/message_box.h"

namespace {

using engine::ChainsHeader;
using engine::PulseHeader;
using engine::SeriesHeader;

// Large enough for long pulses and the etalon table's own length, small enough to keep the runs quick.
constexpr std::uint16_t kLongestEtalon = 80;
// Series stay short most of the time so that a second of fuzzing tries many; now and then one of any size.
constexpr std::uint32_t kShortSeries = 600;
constexpr std::uint32_t kLongestSeries = 32767;

// A number that is usually small (where the interesting limits lie) and now and then anything.
template <class T>
T smallOrAny(FuzzedDataProvider& data, T small) {
  if (data.ConsumeIntegralInRange<int>(0, 7) != 7) return data.ConsumeIntegralInRange<T>(0, small);
  return data.ConsumeIntegral<T>();
}

struct EtalonTable {
  std::array<std::vector<std::int16_t>, engine::kEtalonCount> samples;
  std::array<PulseHeader, engine::kEtalonCount> table{};
};

void makeEtalonTable(FuzzedDataProvider& data, EtalonTable& etalons) {
  const std::uint16_t common = data.ConsumeIntegralInRange<std::uint16_t>(0, kLongestEtalon);
  for (std::uint16_t i = 0; i < engine::kEtalonCount; ++i) {
    PulseHeader& etalon = etalons.table[i];
    etalon.wNumber = static_cast<std::uint16_t>(i + 1);
    const bool own = data.ConsumeIntegralInRange<int>(0, 7) == 7;
    etalon.wSize = own ? data.ConsumeIntegralInRange<std::uint16_t>(0, kLongestEtalon) : common;
    etalon.wMaxSize = etalon.wSize;
    if (etalon.wSize == 0 && data.ConsumeBool()) continue;  // no samples at all
    std::vector<std::int16_t>& samples = etalons.samples[i];
    samples.resize(etalon.wSize);
    for (std::int16_t& sample : samples) sample = data.ConsumeIntegral<std::int16_t>();
    etalon.lpData = samples.data();
  }
}

// The series record from its constructor, then every field a caller may change set from the input.
SeriesHeader* makeSeries(FuzzedDataProvider& data) {
  const bool longSeries = data.ConsumeIntegralInRange<int>(0, 15) == 15;
  const std::uint32_t N =
      data.ConsumeIntegralInRange<std::uint32_t>(1, longSeries ? kLongestSeries : kShortSeries);
  const auto L = static_cast<std::uint16_t>(data.ConsumeIntegralInRange<std::uint32_t>(1, N));
  const auto Tmin = smallOrAny<std::uint16_t>(data, 100);
  const auto Tmax = smallOrAny<std::uint16_t>(data, 200);
  SeriesHeader* series =
      engine::getCutOffSeriesHeader(nullptr, engine::kEtalonCount, L, Tmin, Tmax, N, nullptr);
  if (series == nullptr) return nullptr;

  if (data.ConsumeIntegralInRange<int>(0, 3) == 3)
    series->dwSeriesSize = data.ConsumeIntegralInRange<std::uint32_t>(0, series->dwMaxSeriesSize);
  series->wImpulseSize = data.ConsumeBool() ? L : smallOrAny<std::uint16_t>(data, kLongestEtalon);
  series->wImpulseQuantity = smallOrAny<std::uint16_t>(data, 40);
  if (data.ConsumeIntegralInRange<int>(0, 3) == 0) series->wMaxPulses = smallOrAny<std::uint16_t>(data, 60);
  if (data.ConsumeIntegralInRange<int>(0, 3) == 0) series->wMinPulses = smallOrAny<std::uint16_t>(data, 60);
  for (std::uint32_t t = 0; t < series->dwMaxSeriesSize; ++t)
    series->lpNoisyData[t] = data.ConsumeIntegral<std::int16_t>();
  for (std::uint16_t r = 0; r < series->wMaxPulsesAlloc; ++r) {
    series->lpMinPositions[r] = smallOrAny<std::int16_t>(data, 600);
    series->lpMaxPositions[r] = smallOrAny<std::int16_t>(data, 600);
  }
  return series;
}

ChainsHeader* makeChains(FuzzedDataProvider& data) {
  if (data.ConsumeIntegralInRange<int>(0, 5) == 5) return nullptr;
  const auto pretenders = data.ConsumeIntegralInRange<std::uint16_t>(0, 12);
  const auto pulses = smallOrAny<std::uint16_t>(data, 80);
  return engine::getChainsHeader(nullptr, pretenders, pulses, nullptr);
}

std::vector<std::int32_t> makeTuple(FuzzedDataProvider& data) {
  std::vector<std::int32_t> tuple(data.ConsumeIntegralInRange<std::size_t>(0, 8));
  for (std::int32_t& member : tuple) member = smallOrAny<std::int32_t>(data, engine::kEtalonCount + 2);
  return tuple;
}

struct SearchArguments {
  EtalonTable etalons;
  std::vector<std::uint16_t> list;
  std::vector<std::int32_t> tuple;
  std::vector<std::vector<std::int32_t>> tuples;
  std::vector<std::int32_t> lengths;
  std::vector<const std::int32_t*> rows;
  std::uint16_t proceedingMode = 1;
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t level = 0;
  engine::DebugRepeat debugRepeat;
};

void makeArguments(FuzzedDataProvider& data, SearchArguments& arguments) {
  makeEtalonTable(data, arguments.etalons);
  arguments.list.resize(data.ConsumeIntegralInRange<std::size_t>(0, 24));
  for (std::uint16_t& number : arguments.list)
    number = smallOrAny<std::uint16_t>(data, engine::kEtalonCount + 2);
  arguments.tuple = makeTuple(data);
  arguments.tuples.resize(data.ConsumeIntegralInRange<std::size_t>(0, 5));
  for (auto& tuple : arguments.tuples) {
    tuple = makeTuple(data);
    arguments.lengths.push_back(static_cast<std::int32_t>(tuple.size()));
    arguments.rows.push_back(tuple.data());
  }
  arguments.proceedingMode = smallOrAny<std::uint16_t>(data, 3);
  arguments.Tmin = smallOrAny<std::uint16_t>(data, 100);
  arguments.Tmax = smallOrAny<std::uint16_t>(data, 200);
  arguments.level = smallOrAny<std::uint16_t>(data, 101);
  arguments.debugRepeat.set = data.ConsumeIntegralInRange<int>(0, 15) == 15;
}

// The three argument shapes of the searches: a candidate list, one tuple, several tuples.
template <class Search>
std::int32_t withList(Search search, SearchArguments& a, ChainsHeader* chains, SeriesHeader* series) {
  return search(nullptr, a.etalons.table.data(), static_cast<std::uint16_t>(a.list.size()), a.list.data(),
                a.Tmin, a.Tmax, a.level, chains, series);
}

template <class Search>
std::int32_t withTuple(Search search, SearchArguments& a, ChainsHeader* chains, SeriesHeader* series) {
  return search(nullptr, a.etalons.table.data(), static_cast<std::uint32_t>(a.tuple.size()), a.tuple.data(),
                a.proceedingMode, a.Tmin, a.Tmax, a.level, chains, series);
}

template <class Search>
std::int32_t withTuples(Search search, SearchArguments& a, ChainsHeader* chains, SeriesHeader* series) {
  return search(nullptr, a.etalons.table.data(), a.lengths.data(), a.rows.data(),
                static_cast<std::uint32_t>(a.tuples.size()), a.proceedingMode, a.Tmin, a.Tmax, a.level,
                chains, series);
}

std::int32_t runSearch(int which, SearchArguments& a, ChainsHeader* chains, SeriesHeader* series) {
  engine::DebugRepeat& debug = a.debugRepeat;
  const auto detection = [&debug](auto... arguments) { return engine::TuplesDetection(arguments..., debug); };
  const auto detectionCopy = [&debug](auto... arguments) {
    return engine::TuplesDetectionCopy(arguments..., debug);
  };
  const auto unknownCount = [&debug](auto... arguments) {
    return engine::recognizeTupleUnknownCount(arguments..., debug);
  };
  const auto asRepeats = [&a](platform::Window* owner, const PulseHeader* table, std::uint16_t count,
                              const std::uint16_t* list, std::uint16_t Tmin, std::uint16_t Tmax,
                              std::uint16_t level, ChainsHeader* c, SeriesHeader* s) {
    return engine::getPulseEstAsRepeats(owner, table, count, list, static_cast<std::uint32_t>(a.tuple.size()),
                                        a.tuple.data(), Tmin, Tmax, level, c, s);
  };
  switch (which) {
    case 0:
      return withList(engine::getPulseEstKnownCount, a, chains, series);
    case 1:
      return withTuple(engine::getTuplesEstKnownCount, a, chains, series);
    case 2:
      return withList(asRepeats, a, chains, series);
    case 3:
      return withTuple(engine::getTuplesEstEachCount, a, chains, series);
    case 4:
      return withList(engine::getPulseEstUnknownCount, a, chains, series);
    case 5:
      return withList(engine::recognizeEtalonUnknownCount, a, chains, series);
    case 6:
      return withList(engine::recognizeEtalonKnownCount, a, chains, series);
    case 7:
      return withTuple(detection, a, chains, series);
    case 8:
      return withTuple(detectionCopy, a, chains, series);
    case 9:
      return withTuples(engine::recognizeTupleKnownCount, a, chains, series);
    case 10:
      return withTuples(unknownCount, a, chains, series);
    default:
      return withTuples(engine::recognizeTupleEachCount, a, chains, series);
  }
}

// The message boxes a run shows.
int boxesShown = 0;

// Whether the value a search returned says that it gave no result: then it refused, or lacked work memory,
// and it must have said so. For the searches whose "none found" is the same value, it tells nothing.
bool gaveNoResult(int which, std::int32_t result) {
  switch (which) {
    case 6:
    case 9:
    case 10:
    case 11:
      return false;
    default:
      return result == 0;
  }
}

// What every reader of the records relies on after any run: counts within the capacities, and each detected
// pulse an etalon of the table (0 where none) at a start where it lies inside the series, or -1 where the
// search detected none.
void checkRecords(const ChainsHeader* chains, const SeriesHeader& series) {
  FUZZ_CHECK(series.wEstQuantity <= series.wMaxPulsesAlloc);
  FUZZ_CHECK(series.wTuplesQuantity <= series.wMaxPulsesAlloc);
  const std::int64_t lastStart = std::int64_t{series.dwSeriesSize} - series.wImpulseSize;
  for (std::uint16_t k = 0; k < series.wEstQuantity; ++k) {
    FUZZ_CHECK(series.lpEstEtalonNumbers[k] >= 0 && series.lpEstEtalonNumbers[k] <= engine::kEtalonCount);
    FUZZ_CHECK(series.lpEstPositions[k] >= -1 && series.lpEstPositions[k] <= lastStart);
  }
  if (chains == nullptr) return;
  FUZZ_CHECK(chains->wPretenders <= chains->wMaxSize);
  for (std::uint16_t i = 0; i < chains->wPretenders; ++i) {
    FUZZ_CHECK(chains->pulsesQuantity[i] >= 0);
    FUZZ_CHECK(chains->pulsesQuantity[i] <= chains->wMaxPulses);
    for (std::int32_t k = 0; k < chains->pulsesQuantity[i]; ++k)
      FUZZ_CHECK(chains->pulsesList[i][k] >= 0 && chains->pulsesList[i][k] <= engine::kEtalonCount);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool recording = [] {
    platform::setMessageBoxHandler([](const platform::MessageBoxRequest&) {
      ++boxesShown;
      return platform::kAnswerOk;
    });
    return true;
  }();
  static_cast<void>(recording);
  FuzzedDataProvider data(bytes, size);
  const int which = data.ConsumeIntegralInRange<int>(0, 11);
  SearchArguments arguments;
  makeArguments(data, arguments);
  ChainsHeader* chains = makeChains(data);
  SeriesHeader* series = makeSeries(data);
  if (series != nullptr && data.ConsumeBool()) {
    // What the callers do: the series' own spacing.
    arguments.Tmin = series->wMinInterval;
    arguments.Tmax = series->wMaxInterval;
  }
  if (series != nullptr) {
    boxesShown = 0;
    const std::int32_t result = runSearch(which, arguments, chains, series);
    if (gaveNoResult(which, result)) FUZZ_CHECK(boxesShown > 0);
    checkRecords(chains, *series);
  }
  engine::freeSeriesHeader(nullptr, series);
  engine::freeChainsHeader(nullptr, chains);
  return 0;
}
