// A replacement of the global allocation functions for test programs: it
// counts live allocations, records what a call allocates and releases, can
// make a chosen allocation throw std::bad_alloc, and fills each fresh block
// with kFreshByte, so that a byte that a call leaves unwritten shows.
#ifndef NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H
#define NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H

#include <cstddef>
#include <functional>
#include <vector>

namespace failing_allocator {

// What every byte of a fresh block holds: no text of the tests holds it.
constexpr unsigned char kFreshByte = 0xA5;

// Allocations made and not yet released, by every thread.
long liveAllocations();

// What one run of a call allocated and released.
struct Run {
  bool threwBadAlloc = false;
  // The blocks it allocated.
  long allocations = 0;
  // Of those, the blocks it had not released when it returned or threw.
  std::vector<const void*> kept;
  // Its releases of blocks that it had not allocated, or released already.
  long strayReleases = 0;
};

// Runs `call` with its n-th allocation failing (none when n is 0) and
// records what it allocated and released.
Run runFailingAt(long n, const std::function<void()>& call);

// The allocations a call makes when nothing fails.
long allocationsMadeBy(const std::function<void()>& call);

// Checks that a run failed cleanly: it threw std::bad_alloc, released only
// blocks that it had allocated, each once, and kept `kept` of them, in any
// order: none, unless the call is allowed to keep storage that outlives it.
void expectCleanFailure(const Run& run, long n, std::size_t kept = 0);

}  // namespace failing_allocator

#endif  // NEROVANE_VERSION_TESTS_FAILING_ALLOCATOR_H
