// A replacement of the global allocation functions for test programs: it
// counts live allocations, records what a call allocates and releases, can
// make a chosen allocation throw std::bad_alloc, and fills each fresh block
// with kFreshByte, so that a byte that a call leaves unwritten shows.
#ifndef NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H
#define NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H

#include <functional>
#include <vector>

namespace failing_allocator {

// What every byte of a fresh block holds: no text of the tests holds it.
constexpr unsigned char kFreshByte = 0xA5;

// Allocations made and not yet released, by every thread.
long liveAllocations();

// What one run of a call allocated and released, in order.
struct Run {
  bool threwBadAlloc = false;
  std::vector<const void*> allocated;
  std::vector<const void*> released;
};

// Runs `call` with its n-th allocation failing (none when n is 0) and
// records what it allocated and released.
Run runFailingAt(long n, const std::function<void()>& call);

// The allocations a call makes when nothing fails.
long allocationsMadeBy(const std::function<void()>& call);

// Checks that a run failed cleanly: it threw std::bad_alloc and released
// exactly what it had allocated, each once, the last allocated first.
void expectCleanFailure(const Run& run, long n);

}  // namespace failing_allocator

#endif  // NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H
