/*
 * Replaces the global operator new and delete with versions on malloc and free that count live
 * blocks, log events while a run records, and throw at a chosen allocation. runFailingAt arms the
 * countdown and the log, runs the call, disarms both, then replays the log to find kept blocks and
 * stray releases. Counters, log and flag are shared by the whole process, so runs must neither
 * nest nor overlap, and another thread's allocations during a run count as the call's.
 */
#include "failing_allocator.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "gtest/gtest.h"

namespace failing_allocator {
namespace {

std::atomic<long> live{0};
// Allocations left up to and including the one that fails; at 0 none fails.
std::atomic<long> untilFailure{0};

struct Event {
  bool isAllocation;
  const void* address;
};

// A fixed log, so that recording never allocates itself.
constexpr std::size_t kLogCapacity = 4096;
Event eventLog[kLogCapacity];
std::atomic<std::size_t> logged{0};
std::atomic<bool> recording{false};

void record(bool isAllocation, const void* address) {
  if (!recording.load(std::memory_order_relaxed)) return;
  // The count goes on past the log's capacity while the events are dropped, which is how
  // runFailingAt notices an overflow.
  const std::size_t slot = logged.fetch_add(1);
  if (slot < kLogCapacity) eventLog[slot] = Event{isAllocation, address};
}

void* allocate(std::size_t size) {
  // Armed with 3, fetch_sub returns 3, 2, then 1: the third allocation throws and leaves 0, so
  // later ones succeed again, such as those made while the exception is handled.
  if (untilFailure.load(std::memory_order_relaxed) > 0 &&
      untilFailure.fetch_sub(1) == 1) {
    throw std::bad_alloc();
  }
  // The replacement operator new is built on malloc and free.
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  std::memset(memory, kFreshByte, size);
  live.fetch_add(1);
  record(true, memory);
  return memory;
}

void release(void* memory) noexcept {
  if (memory == nullptr) return;
  // Logged before the block is freed: afterwards another thread could get the same address and log
  // its allocation first.
  record(false, memory);
  live.fetch_sub(1);
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
  std::free(memory);
}

}  // namespace

long liveAllocations() { return live.load(); }

Run runFailingAt(long n, const std::function<void()>& call) {
  Run run;
  run.kept.reserve(kLogCapacity);
  logged.store(0);
  recording.store(true);
  untilFailure.store(n);
  try {
    call();
  } catch (const std::bad_alloc&) {
    run.threwBadAlloc = true;
  }
  // Disarmed before the checks below, which may allocate: when n exceeds the call's allocations,
  // the remaining countdown would fail a later one.
  untilFailure.store(0);
  recording.store(false);
  const std::size_t count = logged.load();
  EXPECT_LE(count, kLogCapacity) << "the call allocated more than is logged";
  // The log replayed in order, as an address may be allocated again once
  // released.
  for (std::size_t i = 0; i < count && i < kLogCapacity; ++i) {
    const Event& event = eventLog[i];
    const auto held =
        std::find(run.kept.begin(), run.kept.end(), event.address);
    if (event.isAllocation) {
      ++run.allocations;
      run.kept.push_back(event.address);
    } else if (held != run.kept.end()) {
      run.kept.erase(held);
    } else {
      // Also reached when the block was allocated before the run began.
      ++run.strayReleases;
    }
  }
  return run;
}

long allocationsMadeBy(const std::function<void()>& call) {
  const Run run = runFailingAt(0, call);
  EXPECT_FALSE(run.threwBadAlloc);
  return run.allocations;
}

void expectCleanFailure(const Run& run, long n, std::size_t kept) {
  EXPECT_TRUE(run.threwBadAlloc) << "allocation " << n << " failed silently";
  EXPECT_EQ(run.strayReleases, 0)
      << "after allocation " << n << " failed, the call released storage "
      << "that it had not allocated, or released a block twice";
  EXPECT_EQ(run.kept.size(), kept)
      << "after allocation " << n << " failed, the call kept "
      << run.kept.size() << " of the blocks it had allocated, not " << kept;
}

}  // namespace failing_allocator

void* operator new(std::size_t size) {
  return failing_allocator::allocate(size);
}
void* operator new[](std::size_t size) {
  return failing_allocator::allocate(size);
}
// An injected failure becomes a null result here, so a run sees std::bad_alloc only if its call
// throws it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return failing_allocator::allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept {
  failing_allocator::release(memory);
}
void operator delete[](void* memory) noexcept {
  failing_allocator::release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  failing_allocator::release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  failing_allocator::release(memory);
}
