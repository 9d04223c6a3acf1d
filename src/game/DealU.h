// The order of the deal: eight passes, the first giving a card to each of columns 1 to 10, each
// pass after it starting one column further right and running to column 10.
#pragma once

// Calls Each(C, K) for the cards K = 0..51 in the order they are dealt, C the column card K goes to.
template <class TEach>
void DealPasses(TEach Each) {
  int k = 0;
  for (int pass = 1; pass <= 8; ++pass)
    for (int c = pass; c <= 10; ++c) Each(c, k++);
}
