/*
 * Holds the program's replaceable random generator and its exit status, and reads today's date.
 */
#include "System.h"

#include <QDate>

#include <utility>

std::uint32_t RandSeed = 0;
int ExitCode = 0;

namespace {
TRandomFunc Substitute;

int LinearCongruential(int Range) {
  RandSeed = RandSeed * 134775813u + 1u;
  // The product's high half scales the state to the range: 0x80000000 with Range 10 gives 5.
  const std::uint64_t product = std::uint64_t(RandSeed) * std::uint32_t(Range);
  return static_cast<int>(product >> 32);
}
}  // namespace

int Random(int Range) { return Substitute ? Substitute(Range) : LinearCongruential(Range); }

TRandomFunc SetRandomFunc(TRandomFunc Func) { return std::exchange(Substitute, std::move(Func)); }

TLocalDate Today() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}
