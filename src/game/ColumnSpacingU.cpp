#include "ColumnSpacingU.h"

#include <algorithm>

int ColumnSpacing(int Count, int FirstTop, int TableHeight, int CardHeight) {
  if (Count <= 1) return NormalSpacing;
  // The last card's bottom on the table's bottom edge at the most.
  const int fits = (TableHeight - CardHeight - FirstTop) / (Count - 1);
  return std::clamp(fits, LeastSpacing, NormalSpacing);
}
