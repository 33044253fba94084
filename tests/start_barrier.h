// Lets a number of threads start at the same moment, and runs one call on
// that many threads at once.
#ifndef NEROVANE_VERSION_TESTS_START_BARRIER_H
#define NEROVANE_VERSION_TESTS_START_BARRIER_H

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Each thread arrives and waits until all have arrived.
class StartBarrier {
 public:
  explicit StartBarrier(std::size_t threads) : waiting_(threads) {}
  void arriveAndWait() {
    waiting_.fetch_sub(1);
    while (waiting_.load() > 0) std::this_thread::yield();
  }

 private:
  std::atomic<std::size_t> waiting_;
};

// Starts `threads` threads that make `call` at the same moment, and returns
// what each of them got, in the order of the threads.
template <typename Call>
auto resultsOfSimultaneousCalls(std::size_t threads, const Call& call) {
  StartBarrier start(threads);
  std::vector<decltype(call())> results(threads);
  std::vector<std::thread> running;
  running.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    running.emplace_back([&, i] {
      start.arriveAndWait();
      results[i] = call();
    });
  }
  for (std::thread& thread : running) thread.join();
  return results;
}

#endif  // NEROVANE_VERSION_TESTS_START_BARRIER_H
