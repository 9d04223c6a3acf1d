#include "CardArt.h"

#include "Graphics.h"
#include "cards.h"

#include <QImage>

void RegisterCardArt() {
  RegisterPictureProvider(":/cards.bmp", [](double ratio) { return cardgen::cardSheet(ratio).image(); });
}
