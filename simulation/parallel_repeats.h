// Batches of repeats searched on a team of threads with the results of a sequential run.
//
// The calling thread makes and noises the series of a batch one after another, as a sequential run would,
// and copies each into a slot of its own; the team searches and measures the slots, each worker with its own
// chain record; then the calling thread takes the slots in repeat order: it gives each slot the fields its
// repeat did not write from the slot before (simulation/detected_fields.h), measures the few that needed
// those, shows their messages, adds their measures and, at the first repeat a sequential run would have
// ended at, puts the generator states and the series record back to what that run would have left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "platform/message_box.h"
#include "simulation/detected_fields.h"
#include "simulation/simulation_run.h"
#include "simulation/worker_pool.h"

namespace simulation {

class ParallelRepeats {
 public:
  ParallelRepeats() = default;
  ~ParallelRepeats();
  ParallelRepeats(const ParallelRepeats&) = delete;
  ParallelRepeats& operator=(const ParallelRepeats&) = delete;

  // A team of up to run.threads threads with their chain records. False, showing nothing and holding
  // nothing, when the team would have one thread or its memory could not be had: the run then searches on
  // the calling thread alone.
  bool prepare(const Run& run, const engine::SeriesHeader& series);
  // While false, repeats are run one by one on the calling thread.
  bool active() const { return pool_ != nullptr; }
  // Most repeats of one batch.
  std::uint32_t capacity() const { return capacity_; }

  // Repeats first .. first + count - 1 of the grid point (count at most capacity()), with the outcome of a
  // sequential run. Returns the repeats done, count or fewer when a slot's copy could not be had (the team
  // is then given up and the rest of the run is sequential), or 0 when the run must end.
  std::uint32_t runBatch(const Run& run, const RunWork& work, GridPoint& point, std::uint32_t first,
                         std::uint32_t count, engine::SeriesHeader*& series);

  void release();

 private:
  struct Slot {
    engine::SeriesHeader* series = nullptr;
    engine::GeneratorStates seeds{};  // after the making and noising of the slot's series
    std::uint16_t noise = 0;
    RepeatPlace place;
    std::vector<platform::MessageBoxRequest> messages;  // of the making and noising, then of the search
    bool failed = false;
    SearchOutcome outcome;
    bool measured = false;  // by the worker, which found every field the measures read written
    RepeatMeasures measures;
  };
  struct Worker {
    engine::ChainsHeader* chains = nullptr;
    engine::DebugRepeat debugRepeat;  // never set: batches run only while the run's flag is clear
  };
  enum class Making { complete, failed, uncopied };
  struct MadeBatch {
    std::uint32_t made = 0;  // slots holding a made, copied series
    Making ending = Making::complete;
  };

  MadeBatch makeBatch(const Run& run, const RunWork& work, GridPoint& point, std::uint32_t first,
                      std::uint32_t count, engine::SeriesHeader*& series);
  void searchSlot(const Run& run, const RunWork& work, unsigned worker, Slot& slot);
  DetectedView before(std::uint32_t slot) const;
  bool combine(const Run& run, std::uint32_t made, GridPoint& point, engine::SeriesHeader*& series);
  std::uint32_t finishBatch(const Run& run, const RunWork& work, GridPoint& point, const MadeBatch& batch,
                            std::uint32_t count, engine::SeriesHeader*& series);

  std::unique_ptr<WorkerPool> pool_;
  std::vector<Worker> workers_;
  std::vector<Slot> slots_;
  std::uint32_t capacity_ = 0;
  DetectedFields batchStart_;  // the record's detected fields before the batch's first making
  std::uint16_t seeking_ = 0;  // the run's chain record's count of pulses sought, as a sequential run has it
  platform::Window* owner_ = nullptr;
};

}  // namespace simulation
