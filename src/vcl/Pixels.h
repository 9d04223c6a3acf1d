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
class QRectF;
class QTransform;

namespace Pixels {

// The device pixel a logical coordinate starts at, at a ratio.
int Scaled(int Logical, double Ratio);
// The device pixel an edge that lies V device pixels in starts: the nearest, halves upwards. A
// hair of floating-point error either side of a half does not count, so that one edge reached
// by two ways of reckoning (a place and a clip, a control and the rectangle it leaves) lands
// on one pixel.
int DeviceEdge(double V);
// The device pixels a rectangle of a painter's coordinates covers through its transform to the
// device, each edge rounded so.
QRect DevicePixels(const QTransform& ToDevice, const QRectF& Rect);
// The painter's world transform made to draw in device pixels, its transform to the device the
// identity: built from the painter's own scale to the device rather than by inverting the whole
// transform, whose arithmetic leaves a hair of a pixel in the translation, which makes the raster
// engine sample a picture one pixel off and leave that row or column of the screen unpainted.
void DrawInDevicePixels(QPainter& Painter);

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
