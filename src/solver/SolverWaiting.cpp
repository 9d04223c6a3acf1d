#include "SolverWaiting.h"

#include <iterator>
#include <utility>

namespace Solver {

namespace {

// A queue's memory kept for the next promise to come only when small: a search of a few thousand
// positions makes and empties queues all the time, and what stays is bounded by the many small.
constexpr std::size_t KeptCapacity = 256;
// Keys taken from the front of a queue are let go once they are this many and a quarter of its
// length, so that what a queue holds is within a third more than what waits in it; moving the
// rest forward costs at most three moves for each key taken.
constexpr std::size_t FewTaken = 1024;

}  // namespace

void TWaiting::Push(std::uint64_t Key) {
  const auto [at, added] = FQueues.try_emplace(static_cast<std::uint16_t>(Key >> 48));
  if (added && !FSpare.empty()) {
    at->second.Keys.swap(FSpare.back());
    FSpare.pop_back();
  }
  at->second.Keys.push_back(Key);
  ++FSize;
}

std::uint64_t TWaiting::Pop() {
  const auto top = std::prev(FQueues.end());
  TQueue& queue = top->second;
  const std::uint64_t key = queue.Keys[queue.Next++];
  --FSize;
  if (queue.Next == queue.Keys.size()) {
    Free(top);
  } else if (queue.Next >= FewTaken && queue.Next * 4 >= queue.Keys.size()) {
    queue.Keys.erase(queue.Keys.begin(), queue.Keys.begin() + static_cast<std::ptrdiff_t>(queue.Next));
    queue.Next = 0;
  }
  return key;
}

void TWaiting::KeepHalf() {
  std::size_t drop = FSize - FSize / 2;
  while (drop > 0) {
    TQueue& lowest = FQueues.begin()->second;
    const std::size_t waiting = lowest.Keys.size() - lowest.Next;
    if (waiting <= drop) {
      drop -= waiting;
      FSize -= waiting;
      Free(FQueues.begin());
    } else {
      lowest.Keys.resize(lowest.Keys.size() - drop);
      FSize -= drop;
      drop = 0;
    }
  }
}

void TWaiting::Free(std::map<std::uint16_t, TQueue>::iterator At) {
  std::vector<std::uint64_t>& keys = At->second.Keys;
  if (keys.capacity() <= KeptCapacity) {
    keys.clear();
    FSpare.push_back(std::move(keys));
  }
  FQueues.erase(At);
}

}  // namespace Solver
