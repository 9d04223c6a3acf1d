/*
 * Draws the card sheet at a requested ratio, turns its palette indices into 32-bit pixels, and
 * registers that conversion as the picture provider for the sheet's resource name.
 */
#include "CardArt.h"

#include "Graphics.h"
#include "cards.h"
#include "palette.h"

#include <QImage>

namespace {

// The whole sheet at the ratio, in the screen's pixel format.
QImage sheetImage(double ratio) {
    const cardgen::Grid sheet = cardgen::cardSheet(ratio);
    QImage image(sheet.deviceWidth(), sheet.deviceHeight(), QImage::Format_RGB32);
    for (int y = 0; y < sheet.deviceHeight(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < sheet.deviceWidth(); ++x) {
            // kClear would overrun the palette, but the sheet starts out White and draw() skips
            // clear pixels.
            const cardgen::Rgb c = cardgen::kPalette[sheet.at(x, y)];
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

}  // namespace

void RegisterCardArt() { RegisterPictureProvider(":/cards.bmp", sheetImage); }
