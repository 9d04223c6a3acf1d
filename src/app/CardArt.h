// The card sheet as the generator draws it at any display scale and in any deck, offered to the
// component layer as the picture of the program's sheet resource. Plain C++: the program's main
// block includes it.
#pragma once

// From now on the sheet resource is drawn by the generator at every ratio other than 1, and at
// ratio 1 too in any deck but the standard one. The sheet's variant is the deck, as the game
// numbers it (CardDeckU.h).
void RegisterCardArt();
