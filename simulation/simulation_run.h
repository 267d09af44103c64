// What one simulation run reads and holds, and the steps of one repeat: making and noising a series, which
// always happens in the run's order on the calling thread, and searching and measuring it, which any thread
// may do on a series and a chain record of its own.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/pulse_header.h"
#include "engine/search_table.h"
#include "engine/series_header.h"
#include "simulation/etalon_rotation.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_driver.h"

namespace platform {
class Window;
}

namespace simulation {

// Pretenders of every chain record of a run.
constexpr std::uint16_t kPretenders = 10;

// Everything one run reads, gathered once.
struct RunInputs {
  platform::Window* owner;
  RestoreErrorHeader& record;
  std::uint16_t a;  // etalons in the list
  engine::PulseHeader* etalons;
  std::uint16_t n;  // required etalons, the entries of list
  const std::uint16_t* list;
  std::uint16_t seriesType;
  std::uint16_t task;
  std::uint16_t createLevel;
  std::uint16_t processLevel;
  std::int16_t amplitude;
  std::uint16_t proceeding;
  std::uint16_t* noise;
  engine::GeneratorStates& seeds;  // the process's, which the makings advance
  CalendarClock clock;
  engine::DebugRepeat& debugRepeat;
  unsigned threads;  // searching threads asked for, at least 1
  const std::function<void()>& afterBatch;
  const FailingRepeat& failing;
  // The series' constants, taken once the grid has passed its checks.
  std::uint32_t N = 0;  // samples of a series
  std::uint16_t Tmin = 0;
  std::uint16_t Tmax = 0;
  std::uint16_t L = 0;       // samples of a pulse
  std::uint16_t pulses = 0;  // most pulses of a series, the width of the per-pulse work
  engine::Search search = engine::Search::kPulseEstKnownCount;  // by the task and the series type
};

// The work memory of one run: obtained at its start, given back at its end, never per repeat. Only the
// chain record is written by the searches; the rest is read by every search of the run.
struct RunMemory {
  engine::ChainsHeader* chains = nullptr;
  std::uint16_t* etalonNumbers = nullptr;  // from makeEtalonNumbers: the digits, then the sequence
  std::int32_t** storedRows = nullptr;     // tuple recognition: a row per stored tuple
  std::int32_t* tupleCopies = nullptr;     // the pattern tuple as the run found it, the stored lengths, rows
  std::uint16_t savedSize = 0;
  std::uint16_t storedCount = 0;

  EtalonDigits digits(std::uint16_t pulses) const { return {etalonNumbers, etalonNumbers + pulses}; }
  const std::int32_t* savedTuple() const { return tupleCopies; }
  const std::int32_t* storedLengths() const { return tupleCopies + savedSize; }

  void release(platform::Window* owner);
};

// One grid point under way: its pulse count and noise level, its rotation and the sums of its repeats.
struct RepeatMeasures {
  std::int64_t restoring = 0;
  std::int64_t detection = 0;
  bool misrecognised = false;
};

struct GridPointSums {
  std::int64_t restoring = 0;  // SG
  std::int64_t detection = 0;  // SI
  std::int32_t misrecognised = 0;

  void add(const RepeatMeasures& m) {
    restoring += m.restoring;
    detection += m.detection;
    misrecognised += m.misrecognised ? 1 : 0;
  }
};

struct GridPoint {
  std::uint16_t C;
  std::int16_t D;
  EtalonRotation& rotation;
  GridPointSums& sums;
};

// Makes stored tuple number e (1-based) the series' pattern tuple, as far as the series can hold it.
void useStoredTuple(const RunInputs& run, const RunMemory& work, engine::SeriesHeader& series,
                    std::uint16_t e);

// Repeat l of the grid point: rotates the etalons, makes the series in the caller's record and noises it.
// False when the series could not be made (after the maker's message).
bool makeRepeat(const RunInputs& run, const RunMemory& work, GridPoint& point, std::uint32_t l,
                engine::SeriesHeader*& series);

// What a repeat's measures take from its search besides the series: the recognised tuple number (0 but for
// tuple recognition) and the chain record's count of pulses sought.
struct SearchOutcome {
  std::int32_t recognised = 0;
  std::uint16_t seeking = 0;
};

// Where a repeat stands: its number l (from 0) within its grid point, the grid point's pulse count and noise
// level, and the stored tuple its series carried.
struct RepeatPlace {
  std::uint32_t l = 0;
  std::uint16_t C = 0;
  std::int16_t D = 0;
  std::uint16_t tuple = 0;
};

// The task's search over the series with the given chain record and debugging flag. False when the search
// lacked work memory, which ends the run: after the search's own message, if it has one, the run says in one
// message of its own which search failed and at which repeat.
bool searchRepeat(const RunInputs& run, const RunMemory& work, engine::ChainsHeader& chains,
                  engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series, const RepeatPlace& place,
                  SearchOutcome& outcome);

// The measures of a searched repeat of C pulses whose series carried stored tuple number `tuple`.
RepeatMeasures measureRepeat(const RunInputs& run, const engine::SeriesHeader& series,
                             const SearchOutcome& outcome, std::uint16_t C, std::uint16_t tuple);

// Whether measureRepeat reads only fields the repeat's making and search wrote (see
// simulation/detected_fields.h).
bool measuresReadWrittenFields(const engine::SeriesHeader& series, const SearchOutcome& outcome,
                               std::uint16_t C);

// searchRepeat, then measureRepeat when the search had its memory; nothing is measured otherwise.
bool searchAndMeasure(const RunInputs& run, const RunMemory& work, engine::ChainsHeader& chains,
                      engine::DebugRepeat& debugRepeat, engine::SeriesHeader& series,
                      const RepeatPlace& place, RepeatMeasures& measures);

}  // namespace simulation
