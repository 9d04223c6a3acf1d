#include "CardArt.h"

#include "Graphics.h"
#include "cards.h"
#include "palette.h"

#include <QImage>
#include <QList>

namespace {

// The whole sheet at the ratio, as indexes into the art's palette.
QImage sheetImage(double ratio) {
    const cardgen::Grid sheet = cardgen::cardSheet(ratio);
    QImage image(sheet.deviceWidth(), sheet.deviceHeight(), QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (const cardgen::Rgb& c : cardgen::kPalette) colours.push_back(qRgb(c.r, c.g, c.b));
    image.setColorTable(colours);
    for (int y = 0; y < sheet.deviceHeight(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < sheet.deviceWidth(); ++x) line[x] = sheet.at(x, y);
    }
    return image;
}

}  // namespace

void RegisterCardArt() { RegisterPictureProvider(":/cards.bmp", sheetImage); }
