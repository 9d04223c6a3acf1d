// Checked ranges: small integer types whose every value is verified against their bounds,
// and fixed arrays indexed by them. A value outside its range raises ERangeError, which the
// application's default error handler reports like any other error.
#pragma once

#include "SysUtils.h"

#include <cstdint>
#include <type_traits>

[[noreturn]] void RaiseRangeError();

template <int Lo, int Hi>
class TRange {
  static_assert(Lo <= Hi && Lo >= 0 && Hi <= 255, "a range fits in one byte");

public:
  static constexpr int Low = Lo;
  static constexpr int High = Hi;
  static constexpr int Count = Hi - Lo + 1;

  // Like any field of a new object, a range starts zeroed, even where 0 lies outside it;
  // the check comes when the value is assigned or used as an index.
  constexpr TRange() : Value(0) {}
  constexpr TRange(int v) : Value(Check(v)) {}
  constexpr operator int() const { return Value; }

  TRange& operator+=(int d) { Value = Check(Value + d); return *this; }
  TRange& operator-=(int d) { Value = Check(Value - d); return *this; }
  TRange& operator++() { return *this += 1; }
  TRange& operator--() { return *this -= 1; }

  static constexpr std::uint8_t Check(int v) {
    if (v < Lo || v > Hi) RaiseRangeError();
    return static_cast<std::uint8_t>(v);
  }

private:
  std::uint8_t Value;
};

// A fixed array indexed by the values of a range type, every index checked.
template <class Index, class T>
class TArray {
public:
  T& operator[](int i) { return Items[Slot(i)]; }
  const T& operator[](int i) const { return Items[Slot(i)]; }

  void Fill(const T& v) { for (T& item : Items) item = v; }

private:
  static int Slot(int i) { return Index::Check(i) - Index::Low; }
  T Items[Index::Count]{};
};
