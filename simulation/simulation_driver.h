// The statistical simulation: over a grid of pulse counts and noise levels it makes, noises and processes
// series repeatedly and stores three error measures per grid point in the error record.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "engine/chains_header.h"
#include "engine/debug_repeat.h"
#include "engine/engine_state.h"
#include "engine/pulse_header.h"
#include "engine/series_header.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_times.h"

namespace platform {
class Window;
}

namespace simulation {

// Calendar time in seconds, as std::time gives it.
using CalendarClock = std::time_t (*)();

// Test hook: the steps of one repeat that fail as if their memory had run out, each at its first allocation
// on the thread that runs it. The repeat is repeat l (from 0) of the grid point of C pulses and noise level
// D.
struct FailingRepeat {
  std::uint16_t C = 0;
  std::int16_t D = 0;
  std::uint32_t l = 0;
  bool making = false;
  bool copy =
      false;  // the team's copy of the made series, which a run on the calling thread alone never makes
  bool search = false;

  enum class Step { making, copy, search };
  bool fails(Step step, std::uint16_t c, std::int16_t d, std::uint32_t repeat) const {
    const bool chosen = step == Step::making ? making : step == Step::copy ? copy : search;
    return chosen && c == C && d == D && repeat == l;
  }
};

// What the run takes from the shell's settings. The series makings advance the process's generator states
// (engine::engineState().seeds), which a run that ends at a search puts back as a sequential run leaves them.
struct SimulationInputs {
  std::int16_t etalonAmplitude = engine::kEtalonAmplitude;
  // Proceeding mode of the tuple searches: 1 only the unshifted tuple, any other value every entry shift.
  std::uint16_t subsetProceeding = 1;
  // Generator state of the noise, shared with the interactive processing; none: the engine's seedNoise.
  std::uint16_t* noiseState = nullptr;
  // Where the run writes its start and end times; none: times of the run's own that nobody reads.
  SimulationTimes* times = nullptr;
  // None: std::time.
  CalendarClock clock = nullptr;
  // The shell's debugging-repeat flag, which tuple detection shows its traces for and clears; none: a flag of
  // the run's own that is never set.
  engine::DebugRepeat* debugRepeat = nullptr;
  // Threads that search the repeats: 0 as many as the machine runs at once, 1 the calling thread alone. Any
  // count gives the same record, messages and traces.
  unsigned threads = 0;
  // Called on the calling thread after every repeat it searches alone and after every batch of the team,
  // when no search runs and the series record holds a whole searched series of the run: the caller's
  // window may paint from the records there. It must leave the records and the generator states alone.
  std::function<void()> afterBatch;
  // Where a run that measured every grid point leaves the chains of its last search, as a run on the calling
  // thread alone ends with them in its own chain record, so that they go with the last series and its
  // detected pulses; the run description there stays. It must hold 10 pretenders of the series' wMaxPulses
  // pulses; none: the chains are not kept. Left alone by a run that does not complete.
  engine::ChainsHeader* lastChains = nullptr;
  // None fails unless a test asks.
  FailingRepeat failing;
};

// Runs the grid of the record: pulse counts outside, noise levels inside, R repeats per grid point, each
// making a series of the grid point's count in the caller's series record (getCutOffSeries), noising it
// with the grid point's level and running the search of the task on it with a chain record of the run's own.
// Task is the effective task (1, 2, 4, 36, 40, 64; 8 runs no search), seriesType the applied series type;
// both levels are saved-energy percentages. The grid is checked before anything is written: a refusal shows
// one message and leaves the error record, the series record and the times as they were. A series making that
// fails ends the run with ifComplete 0 after the maker's message; a search that fails, after its own message
// if it has one and then the run's, naming the search and the repeat; a run that measured every grid point
// sets ifComplete 1 and returns 1. Afterwards the series record holds the last series with its detected
// pulses and its pattern tuple as before the run, and inputs.lastChains the chains of its search. The error
// record keeps, once the grid has passed its checks, what the statistics view prints of the run's series
// (keepRunSeries), and at the end the etalon of the last series' first pulse (keepLastSeriesEtalon). The
// series are made and noised in order on the calling thread, which also shows every message; the searches of
// a batch of repeats may run on other threads, with what a run on the calling thread alone gives.
int statCutoffQuarnel(platform::Window* owner, RestoreErrorHeader* record, std::uint16_t etalonCount,
                      engine::PulseHeader* etalons, std::uint16_t n, const std::uint16_t* requiredList,
                      std::uint16_t seriesType, std::uint16_t task, std::uint16_t createLevel,
                      std::uint16_t processLevel, engine::SeriesHeader*& series,
                      const SimulationInputs& inputs = {});

}  // namespace simulation
