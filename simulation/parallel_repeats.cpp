#include "simulation/parallel_repeats.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/allocation.h"
#include "simulation/series_copy.h"

namespace simulation {
namespace {

engine::ChainsHeader* workerChains(const RunInputs& run) {
  engine::ChainsHeader* chains = engine::getChainsHeader(run.owner, kPretenders, run.pulses, nullptr);
  if (chains != nullptr && engine::addToChainsHeader(run.owner, run.seriesType, run.task, run.createLevel,
                                                     run.processLevel, chains) == 0) {
    engine::freeChainsHeader(run.owner, chains);
    return nullptr;
  }
  return chains;
}

void append(std::vector<platform::MessageBoxRequest>& to, std::vector<platform::MessageBoxRequest> from) {
  if (to.empty()) {
    to = std::move(from);
    return;
  }
  std::move(from.begin(), from.end(), std::back_inserter(to));
}

// The record takes the slot's searched series, the slot the record's blocks. A record the making freed is
// replaced by the slot's.
void moveSearchedIntoRecord(engine::SeriesHeader*& slotSeries, engine::SeriesHeader*& series) {
  if (series == nullptr) {
    series = std::exchange(slotSeries, nullptr);
  } else {
    std::swap(*series, *slotSeries);
  }
}

// Runs look while the caller's record holds standIn, a searched series of the run: swapped whole and back,
// the two records come out exactly as they went in. A record the making freed is lent standIn meanwhile.
void lookWith(engine::SeriesHeader* standIn, engine::SeriesHeader*& series,
              const std::function<void()>& look) {
  if (standIn == nullptr) {
    look();
  } else if (series == nullptr) {
    series = standIn;
    look();
    series = nullptr;
  } else {
    std::swap(*series, *standIn);
    look();
    std::swap(*series, *standIn);
  }
}

}  // namespace

std::uint32_t batchCapacity(unsigned team, std::uint32_t R, std::size_t slotBytes) {
  // Two sets of slots share the memory; where it holds fewer slots than the team has workers, some of them
  // wait rather than the memory grow.
  const std::size_t byMemory = kSlotMemory / 2 / std::max<std::size_t>(slotBytes, 1);
  const std::size_t wanted = std::size_t{kRepeatsPerWorker} * team;
  const auto capacity = static_cast<std::uint32_t>(std::min<std::size_t>({R, wanted, byMemory}));
  assert(std::size_t{2} * capacity * slotBytes <= kSlotMemory);
  return capacity;
}

ParallelRepeats::~ParallelRepeats() {
  release();
}

bool ParallelRepeats::prepare(const RunInputs& run, const engine::SeriesHeader& series) {
  const unsigned team = std::min<std::uint32_t>(run.threads, run.record.repeats);
  if (team <= 1) return false;
  // A refused block only means a sequential run: its message is not for the user.
  platform::MessageCapture quiet;
  owner_ = run.owner;
  pool_ = std::make_unique<WorkerPool>(team);
  workers_.resize(pool_->size());
  for (Worker& worker : workers_) {
    worker.chains = workerChains(run);
    if (worker.chains == nullptr || pool_->size() <= 1) {
      release();
      return false;
    }
  }
  capacity_ = batchCapacity(pool_->size(), run.record.repeats, seriesCopyBytes(series));
  if (capacity_ == 0) {
    release();
    return false;
  }
  for (Batch& batch : batches_) batch.slots.resize(capacity_);
  return true;
}

void ParallelRepeats::release() {
  if (pool_ != nullptr && underWay()) pool_->wait();
  pool_.reset();
  for (Worker& worker : workers_) engine::freeChainsHeader(owner_, worker.chains);
  for (Batch& batch : batches_) {
    for (Slot& slot : batch.slots) engine::freeSeriesHeader(owner_, slot.series);
    batch = Batch{};
  }
  workers_.clear();
  made_ = underWay_ = -1;
  finishedStandIn_ = nullptr;
  lastFinished_ = nullptr;
  capacity_ = 0;
}

bool ParallelRepeats::make(const RunInputs& run, const RunMemory& work, GridPoint& point, std::uint32_t first,
                           std::uint32_t count, engine::SeriesHeader*& series) {
  assert(active() && count >= 1 && count <= capacity_);
  made_ = underWay_ == 0 ? 1 : 0;
  finishedStandIn_ = nullptr;
  Batch& batch = batches_[made_];
  batch.made = 0;
  batch.count = count;
  batch.ending = Making::complete;
  batch.point = &point;
  // With a batch under way, what its last repeat leaves is known only once it is combined.
  if (!underWay() && series != nullptr) batch.fieldsBefore.keep(*series);
  makeBatch(run, work, batch, first, series);
  return batch.ending == Making::complete;
}

void ParallelRepeats::start(const RunInputs& run, const RunMemory& work) {
  // Every start follows a make and is followed by one finish; each worker has its own work blocks.
  assert(active() && !underWay() && made_ >= 0);
  assert(workers_.size() == pool_->size());
  underWay_ = made_;
  Batch& batch = batches_[underWay_];
  pool_->start(batch.made, [this, &run, &work, &batch](unsigned worker, std::uint32_t index) {
    searchSlot(run, work, worker, batch.slots[index]);
  });
}

std::uint32_t ParallelRepeats::finish(const RunInputs& run, const RunMemory& work,
                                      engine::SeriesHeader*& series) {
  assert(underWay());
  pool_->wait();
  Batch& batch = batches_[underWay_];
  underWay_ = -1;
  finishedStandIn_ = nullptr;
  lastFinished_ = batch.made > 0 ? &batch.slots[batch.made - 1] : nullptr;
  if (!combine(run, work, batch, series)) return 0;
  if (made_ >= 0 && &batches_[made_] != &batch) {
    // A later batch has been made into the record: it starts from this batch's last repeat.
    if (batch.made > 0) {
      finishedStandIn_ = batch.slots[batch.made - 1].series;
      batches_[made_].fieldsBefore.keep(*finishedStandIn_);
    }
    return batch.count;
  }
  return finishBatch(run, work, batch, series);
}

const engine::ChainsHeader* ParallelRepeats::chainsOfLastSearched() const {
  if (lastFinished_ == nullptr) return nullptr;
  const Worker& worker = workers_[lastFinished_->worker];
  // The team hands out a batch's slots in order, so the worker of its last slot searched nothing after it.
  assert(worker.searched == lastFinished_);
  return worker.chains;
}

void ParallelRepeats::lookWhileRecordHoldsLastSearched(engine::SeriesHeader* series,
                                                       const std::function<void()>& look) {
  if (look) lookWith(finishedStandIn_, series, look);
}

std::uint32_t ParallelRepeats::finishIncomplete(const RunInputs& run, const RunMemory& work,
                                                engine::SeriesHeader*& series) {
  start(run, work);
  return finish(run, work, series);
}

void ParallelRepeats::makeBatch(const RunInputs& run, const RunMemory& work, Batch& batch,
                                std::uint32_t first, engine::SeriesHeader*& series) {
  GridPoint& point = *batch.point;
  assert(batch.count <= batch.slots.size());
  for (; batch.made < batch.count; ++batch.made) {
    Slot& slot = batch.slots[batch.made];
    if (series != nullptr) markUnwritten(*series);
    platform::MessageCapture capture;
    const bool made = makeRepeat(run, work, point, first + batch.made, series);
    slot.messages = capture.take();
    if (!made) {
      batch.ending = Making::failed;
      return;
    }
    slot.seeds = run.seeds;
    slot.noise = *run.noise;
    slot.place = RepeatPlace{first + batch.made, point.C, point.D, point.rotation.tuple()};
    const platform::ThreadAllocationFailure failing(
        run.failing.fails(FailingRepeat::Step::copy, point.C, point.D, slot.place.l));
    if (!copySeries(*series, slot.series)) {
      batch.ending = Making::uncopied;
      return;
    }
  }
}

void ParallelRepeats::searchSlot(const RunInputs& run, const RunMemory& work, unsigned worker, Slot& slot) {
  platform::MessageCapture capture;
  assert(worker < workers_.size());
  Worker& blocks = workers_[worker];
  blocks.debugRepeat.set = false;
  blocks.chains->wSeekingPulsesQuantity = kUnwrittenCount;
  blocks.searched = &slot;
  slot.worker = worker;
  const RepeatPlace& place = slot.place;
  slot.failed =
      !searchRepeat(run, work, *blocks.chains, blocks.debugRepeat, *slot.series, place, slot.outcome);
  slot.measured = !slot.failed && measuresReadWrittenFields(*slot.series, slot.outcome, place.C);
  if (slot.measured) slot.measures = measureRepeat(run, *slot.series, slot.outcome, place.C, place.tuple);
  append(slot.messages, capture.take());
}

// What the repeat before the slot's left in the detected fields.
DetectedView ParallelRepeats::fieldsLeftBefore(const Batch& batch, std::uint32_t slot) const {
  return slot == 0 ? batch.fieldsBefore.view() : detectedFieldsOf(*batch.slots[slot - 1].series);
}

// Takes the searched slots in repeat order. At a failed search the run ends as a sequential run ends there:
// with the generator states after that repeat's noise and the record holding that repeat's searched series.
bool ParallelRepeats::combine(const RunInputs& run, const RunMemory& work, Batch& batch,
                              engine::SeriesHeader*& series) {
  seeking_ = work.chains->wSeekingPulsesQuantity;
  GridPoint& point = *batch.point;
  bool searched = true;
  for (std::uint32_t i = 0; i < batch.made && searched; ++i) {
    Slot& slot = batch.slots[i];
    takeUnwrittenFrom(*slot.series, fieldsLeftBefore(batch, i));
    if (slot.outcome.seeking == kUnwrittenCount) {
      slot.outcome.seeking = seeking_;
    } else {
      seeking_ = slot.outcome.seeking;
    }
    // A box's modal loop paints from the record, which holds a later making meanwhile: the record holds the
    // slot's series while its messages are shown, as in a sequential run.
    if (!slot.messages.empty())
      lookWith(slot.series, series, [&slot] { platform::showMessages(slot.messages); });
    if (slot.failed) {
      run.seeds = slot.seeds;
      *run.noise = slot.noise;
      moveSearchedIntoRecord(slot.series, series);
      searched = false;
      continue;
    }
    if (!slot.measured) {
      slot.measures = measureRepeat(run, *slot.series, slot.outcome, slot.place.C, slot.place.tuple);
    }
    point.sums.add(slot.measures);
  }
  work.chains->wSeekingPulsesQuantity = seeking_;
  return searched;
}

// After the slots: the record takes the last searched series, so that the next making starts from what a
// sequential run leaves; a failed making is reported now, in its place after the searches before it, and
// the record keeps what it wrote; a repeat whose copy could not be had is searched in the record itself,
// and the team is given up.
std::uint32_t ParallelRepeats::finishBatch(const RunInputs& run, const RunMemory& work, Batch& batch,
                                           engine::SeriesHeader*& series) {
  GridPoint& point = *batch.point;
  if (batch.ending == Making::uncopied) {
    Slot& uncopied = batch.slots[batch.made];
    platform::showMessages(uncopied.messages);
    const RepeatPlace place = uncopied.place;
    takeUnwrittenFrom(*series, fieldsLeftBefore(batch, batch.made));
    const std::uint32_t done = batch.made + 1;
    release();
    RepeatMeasures measures;
    if (!searchAndMeasure(run, work, *work.chains, run.debugRepeat, *series, place, measures)) return 0;
    point.sums.add(measures);
    return done;
  }
  if (batch.ending == Making::complete) {
    if (batch.made > 0) moveSearchedIntoRecord(batch.slots[batch.made - 1].series, series);
    return batch.count;
  }
  // A failed making wrote into the record as it would have in a sequential run, unless it freed it.
  if (series != nullptr) takeUnwrittenFrom(*series, fieldsLeftBefore(batch, batch.made));
  platform::showMessages(batch.slots[batch.made].messages);
  return 0;
}

}  // namespace simulation
