// A fixed team of threads that runs numbered jobs, the calling thread taking part.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace simulation {

class WorkerPool {
 public:
  // worker is 0 for the calling thread, 1 .. size() - 1 for the pool's own threads.
  using Job = std::function<void(unsigned worker, std::uint32_t index)>;

  // A team of the given size (at least 1); when the system refuses a thread, the team is smaller.
  explicit WorkerPool(unsigned size);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned size() const { return static_cast<unsigned>(threads_.size()) + 1; }

  // Runs job(worker, index) once for every index below count, spread over the team in no fixed order, each
  // worker running its jobs one after another. start sets the pool's own threads on the jobs and returns at
  // once, so that the calling thread can do other work meanwhile; wait has it take the jobs still left and
  // returns when all have run. Every start is followed by one wait before the next start.
  void start(std::uint32_t count, Job job);
  void wait();

 private:
  void serve(unsigned worker);
  void takeJobs(unsigned worker);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  Job job_;
  std::uint32_t count_ = 0;
  std::atomic<std::uint32_t> next_{0};
  std::uint64_t round_ = 0;
  unsigned busy_ = 0;
  bool stopping_ = false;
  bool awaiting_ = false;  // from a start until its wait; the calling thread's alone
};

}  // namespace simulation
