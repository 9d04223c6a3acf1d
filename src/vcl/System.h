// The runtime's pseudo-random generator: one 32-bit state shared by the whole program,
// 0 at start and never seeded, so every run draws the same sequence.
#pragma once

#include <cstdint>
#include <functional>

extern std::uint32_t RandSeed;

// A number from 0 to Range - 1; Random(0) is 0.
int Random(int Range);

// Tests may put their own generator in place of the runtime's; an empty function restores it.
// Returns the generator that was in place.
using TRandomFunc = std::function<int(int Range)>;
TRandomFunc SetRandomFunc(TRandomFunc Func);

// The status the program ends with: 0 unless something that went wrong sets it.
extern int ExitCode;

// The date on the machine's clock in its own time zone.
struct TLocalDate {
  int Year;
  int Month;  // 1..12
  int Day;    // 1..31
};
TLocalDate Today();
