/*
 * Turns a requested ratio and variant into a freshly drawn card sheet.
 */
#include "CardArt.h"

#include "CardDeckU.h"
#include "Graphics.h"
#include "cards.h"

#include <QImage>

void RegisterCardArt() {
  // Captures nothing, so it can safely outlive this call.
  RegisterPictureProvider(":/cards.bmp", [](double Ratio, int Variant) {
    const TCardDeck deck = DeckOfVariant(Variant);
    return cardgen::cardSheet(Ratio, {.fourColours = deck.FourColours, .largeIndex = deck.LargeIndex}).image();
  });
}
