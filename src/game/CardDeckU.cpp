#include "CardDeckU.h"

#include "Graphics.h"

namespace {
// The card sheet's resource, as TrumpU.form names it.
constexpr const char* SheetPath = ":/cards.bmp";
}  // namespace

void ShowDeck(TCardDeck Deck) { SetPictureVariant(SheetPath, SheetVariant(Deck)); }

TCardDeck ShownDeck() { return DeckOfVariant(PictureVariant(SheetPath)); }
