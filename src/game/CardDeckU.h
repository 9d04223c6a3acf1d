// The deck the cards are drawn in, a look the player chooses apart from the rules: four colours
// for the suits, large corner indices, or both; neither is the original design.
#pragma once

struct TCardDeck {
  bool FourColours = false;  // clubs green and diamonds blue
  bool LargeIndex = false;   // rank and suit large in the strip an overlapped card shows
  friend bool operator==(const TCardDeck&, const TCardDeck&) = default;
};

// The card sheet's picture variant that draws a deck, and the deck a variant draws: 0 for the
// original design.
constexpr int SheetVariant(TCardDeck Deck) { return (Deck.FourColours ? 1 : 0) | (Deck.LargeIndex ? 2 : 0); }
constexpr TCardDeck DeckOfVariant(int Variant) { return {(Variant & 1) != 0, (Variant & 2) != 0}; }

// Every card, and every stamp of one, is drawn in the deck from now on, at once.
void ShowDeck(TCardDeck Deck);
TCardDeck ShownDeck();
