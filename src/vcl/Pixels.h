// The device pixels of a picture. A picture is kept as indexes into a table of at most 256
// colours (QImage::Format_Indexed8), a quarter of the memory of the screen's 32-bit format, while
// what is drawn on it needs no more colours than that; on the first drawing that needs more it
// becomes 32-bit (QImage::Format_RGB32) and stays so. Every operation works on colour values,
// never on indexes: an inversion flips the colours the indexes stand for.
#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

class QPainter;

namespace Pixels {

// The device pixel a logical coordinate starts at, at a ratio.
int Scaled(int Logical, double Ratio);

// One colour all over.
QImage Blank(const QSize& Size, QRgb Colour);
// A picture read or drawn elsewhere, in one of the two formats with the same colours.
QImage Adopted(const QImage& Image);
void Fill(QImage& Image, const QRect& Rect, QRgb Colour);
void Invert(QImage& Image, const QRect& Rect);
// Source copied to Dest's top left pixel for pixel.
void Copy(QImage& Image, const QPoint& Dest, const QImage& From, const QRect& Source);
// Source copied to Dest pixel for pixel from their top left corners, its last row and column
// repeated to fill Dest.
void CopyPadded(QImage& Image, const QRect& Dest, const QImage& From, const QRect& Source);
// Source resampled into Dest (another size), as the painter does.
void CopyResampled(QImage& Image, const QRect& Dest, const QImage& From, const QRect& Source);
// The part of From as a picture of its own that shares From's pixels until it is drawn on.
QImage SharedPart(const QImage& From, const QRect& Part);
// Source drawn at the painter's point pixel for pixel; where Source reaches past From's right or
// bottom edge (a place on the screen rounded a device pixel larger than the picture), From's last
// column or row repeats. An indexed picture is made 32-bit for it a band at a time: the screen's
// format copies fastest, and no 32-bit copy of a whole large picture is ever held.
void Draw(QPainter& Painter, const QPoint& At, const QImage& From, const QRect& Source);
// A picture of Width x Height logical pixels at ratio To, each device pixel taking the colour of
// its logical pixel in Source (at ratio From): every rectangle filled with one colour comes out
// exactly as filled at the new ratio.
QImage ByLogicalPixel(const QImage& Source, double From, int Width, int Height, double To);

}  // namespace Pixels
