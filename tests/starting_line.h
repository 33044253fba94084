// Lets a number of threads start at the same moment: each arrives and waits
// until all have arrived.
#ifndef NEROVANE_VERSION_TESTS_STARTING_LINE_H
#define NEROVANE_VERSION_TESTS_STARTING_LINE_H

#include <atomic>
#include <thread>

class StartingLine {
 public:
  explicit StartingLine(int threads) : waiting_(threads) {}
  void arriveAndWait() {
    waiting_.fetch_sub(1);
    while (waiting_.load() > 0) std::this_thread::yield();
  }

 private:
  std::atomic<int> waiting_;
};

#endif  // NEROVANE_VERSION_TESTS_STARTING_LINE_H
