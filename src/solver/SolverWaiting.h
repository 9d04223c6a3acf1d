// The positions waiting in a best-first search to be expanded, by promise: each promise has its
// own queue, first come first out, so that taking the most promising costs a look at the highest
// promise waiting, not a sift through a heap of hundreds of thousands of keys that misses the
// cache at every level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Solver {

class TWaiting {
public:
  // A key is its promise (the top 16 bits, higher first) and what the search keeps beside it.
  void Push(std::uint64_t Key);
  // The first key to come of the highest promise waiting; not when Empty().
  std::uint64_t Pop();
  bool Empty() const { return FSize == 0; }
  std::size_t Size() const { return FSize; }
  // Keeps the more promising half, the later keys of a promise going first.
  void KeepHalf();

private:
  struct TQueue {
    std::vector<std::uint64_t> Keys;
    std::size_t Next = 0;  // Keys[Next, end) are waiting
  };
  // Drops an empty queue, keeping its memory for the next promise to come when it is small.
  void Free(std::map<std::uint16_t, TQueue>::iterator At);
  std::map<std::uint16_t, TQueue> FQueues;  // none empty
  std::vector<std::vector<std::uint64_t>> FSpare;  // empty, each with room for a few keys
  std::size_t FSize = 0;
};

}  // namespace Solver
