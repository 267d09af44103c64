/*
 * Runs numbered jobs over a fixed set of threads plus the calling thread. start publishes the job,
 * the count and a new round number under the mutex and wakes the threads. Each pool thread, and
 * the caller inside wait, claims indexes from the shared atomic counter until it passes the count.
 * Each pool thread decrements busy_ after its round. wait returns only when busy_ reaches zero, so
 * the job is cleared only after no thread can still call it.
 */
#include "simulation/worker_pool.h"

#include <cassert>
#include <system_error>
#include <utility>

namespace simulation {

WorkerPool::WorkerPool(unsigned size) {
  for (unsigned worker = 1; worker < size; ++worker) {
    try {
      // Pool threads are numbered from 1, because 0 is the calling thread's worker number.
      threads_.emplace_back(&WorkerPool::serve, this, worker);
    } catch (const std::system_error&) {
      break;  // a smaller team does the same work
    }
  }
}

WorkerPool::~WorkerPool() {
  // The jobs of a start not waited for would still run on what their caller gives up.
  assert(!awaiting_);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::start(std::uint32_t count, Job job) {
  assert(!awaiting_);
  awaiting_ = true;
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    count_ = count;
    next_.store(0, std::memory_order_relaxed);
    // busy_ counts only the pool's own threads; the caller's share is done inside wait itself.
    busy_ = static_cast<unsigned>(threads_.size());
    ++round_;
  }
  started_.notify_all();
}

void WorkerPool::wait() {
  assert(awaiting_);
  awaiting_ = false;
  takeJobs(0);
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerPool::serve(unsigned worker) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      // Waiting on a changed round number, not a flag, keeps a thread from running the same round
      // twice.
      started_.wait(lock, [this, seen] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    takeJobs(worker);
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) finished_.notify_one();
  }
}

void WorkerPool::takeJobs(unsigned worker) {
  for (std::uint32_t index = next_.fetch_add(1); index < count_; index = next_.fetch_add(1))
    job_(worker, index);
}

}  // namespace simulation
