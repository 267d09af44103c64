// Batches of repeats searched on a team of threads with the results of a sequential run.
//
// The calling thread makes and noises the series of a batch one after another, as a sequential run would,
// and copies each into a slot of its own; the team searches and measures the slots, each worker with its own
// chain record; then the calling thread takes the slots in repeat order: it gives each slot the fields its
// repeat did not write from the slot before (simulation/detected_fields.h), measures the few that needed
// those, shows their messages, adds their measures and, at the first repeat a sequential run would have
// ended at, puts the generator states and the series record back to what that run would have left.
//
// A making reads nothing a search writes, so the next batch is made while the team searches the one before:
// two sets of slots take turns. The record then holds the latest making, and the searched series of a batch
// only goes into it when no later batch has been made; the fields a later batch's first repeat leaves
// unwritten come from the earlier batch's last slot once that has been combined. A run that ends at a
// search drops the batch made after it unseen: its messages are never shown and the generator states and
// the record are put back as above.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "platform/message_box.h"
#include "simulation/detected_fields.h"
#include "simulation/simulation_run.h"
#include "simulation/worker_pool.h"

namespace simulation {

// Enough repeats per worker that a worker finishing early finds more, as long as the copies stay small.
constexpr std::uint32_t kRepeatsPerWorker = 16;
// What the two sets of slots may hold together.
constexpr std::size_t kSlotMemory = std::size_t{64} * 1024 * 1024;

// Most repeats of one batch for a team of the given size, R repeats per grid point and slots of slotBytes
// each: kRepeatsPerWorker per worker, at most R, and both sets within kSlotMemory; 0 when not even one slot
// of each set fits, and the run is then sequential.
std::uint32_t batchCapacity(unsigned team, std::uint32_t R, std::size_t slotBytes);

class ParallelRepeats {
 public:
  ParallelRepeats() = default;
  ~ParallelRepeats();
  ParallelRepeats(const ParallelRepeats&) = delete;
  ParallelRepeats& operator=(const ParallelRepeats&) = delete;

  // A team of up to run.threads threads with their chain records. False, showing nothing and holding
  // nothing, when the team would have one thread, its memory could not be had or the slot memory holds no
  // batch: the run then searches on the calling thread alone.
  bool prepare(const RunInputs& run, const engine::SeriesHeader& series);
  // While false, repeats are run one by one on the calling thread.
  bool active() const { return pool_ != nullptr; }
  // Most repeats of one batch.
  std::uint32_t capacity() const { return capacity_; }

  // Makes repeats first .. first + count - 1 of the grid point (count at most capacity()) into the free set
  // of slots; the batch under way, if any, is searched meanwhile. The point must stay as it is until the
  // batch is finished. True when every repeat was made and copied, so that the team may start on it.
  bool make(const RunInputs& run, const RunMemory& work, GridPoint& point, std::uint32_t first,
            std::uint32_t count, engine::SeriesHeader*& series);
  // Sets the team's own threads on the batch just made; the calling thread is free until finish().
  void start(const RunInputs& run, const RunMemory& work);
  // Whether a batch has been started and not yet finished.
  bool underWay() const { return underWay_ >= 0; }
  // Finishes the batch under way, the calling thread joining its searches, with the outcome of a sequential
  // run. Returns its repeats done, or 0 when the run must end there.
  std::uint32_t finish(const RunInputs& run, const RunMemory& work, engine::SeriesHeader*& series);
  // Right after finish(): lets look read the record as a sequential run leaves it after the finished batch,
  // with nothing searching meanwhile. While a later batch has been made into the record, the finished
  // batch's last series stands in for the record during the look, so the look never meets a series whose
  // search has not run.
  void lookWhileRecordHoldsLastSearched(engine::SeriesHeader* series, const std::function<void()>& look);
  // Searches and finishes the batch just made whose making did not complete (and the repeat whose copy could
  // not be had, in the record itself, after which the team is given up). Returns the repeats done, or 0
  // when the run must end there.
  std::uint32_t finishIncomplete(const RunInputs& run, const RunMemory& work, engine::SeriesHeader*& series);

  // Right after finish() of a batch whose every repeat was searched on the team: the chain record of the
  // worker that searched its last repeat, which no later search has written.
  const engine::ChainsHeader* chainsOfLastSearched() const;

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
    unsigned worker = 0;  // who searched it
  };
  struct Worker {
    engine::ChainsHeader* chains = nullptr;
    engine::DebugRepeat debugRepeat;  // never set: batches run only while the run's flag is clear
    const Slot* searched = nullptr;   // the slot it searched last
  };
  enum class Making { complete, failed, uncopied };
  // One set of slots and the batch it holds.
  struct Batch {
    std::vector<Slot> slots;
    DetectedFields fieldsBefore;  // what the repeat before the batch left in the detected fields
    std::uint32_t made = 0;       // slots holding a made, copied series
    std::uint32_t count = 0;
    Making ending = Making::complete;
    GridPoint* point = nullptr;
  };

  void makeBatch(const RunInputs& run, const RunMemory& work, Batch& batch, std::uint32_t first,
                 engine::SeriesHeader*& series);
  void searchSlot(const RunInputs& run, const RunMemory& work, unsigned worker, Slot& slot);
  DetectedView fieldsLeftBefore(const Batch& batch, std::uint32_t slot) const;
  bool combine(const RunInputs& run, const RunMemory& work, Batch& batch, engine::SeriesHeader*& series);
  std::uint32_t finishBatch(const RunInputs& run, const RunMemory& work, Batch& batch,
                            engine::SeriesHeader*& series);

  std::unique_ptr<WorkerPool> pool_;
  std::vector<Worker> workers_;
  Batch batches_[2];
  int made_ = -1;      // the batch made last, -1 before the first
  int underWay_ = -1;  // the batch the team searches, -1 when none
  engine::SeriesHeader* finishedStandIn_ =
      nullptr;                          // the finished batch's last series, while a later one is made
  const Slot* lastFinished_ = nullptr;  // the last slot of the batch finished last
  std::uint32_t capacity_ = 0;
  std::uint16_t seeking_ = 0;  // the run's chain record's count of pulses sought, as a sequential run has it
  platform::Window* owner_ = nullptr;
};

}  // namespace simulation
