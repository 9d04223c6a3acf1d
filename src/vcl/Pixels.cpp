#include "Pixels.h"

#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace Pixels {
namespace {

// Table colours are opaque, as the 32-bit pixels read back.
constexpr QRgb Opaque = 0xFF000000;

bool Indexed(const QImage& Image) { return Image.format() == QImage::Format_Indexed8; }

// The same colours, 32 bits to a pixel.
void ToTrueColour(QImage& Image) {
  if (Indexed(Image)) Image = Image.convertToFormat(QImage::Format_RGB32);
}

// An indexed picture's colour table, grown as colours are asked for and given back to the
// picture once all of them fit.
class TColourTable {
public:
  explicit TColourTable(const QImage& Image) : FColours(Image.colorTable()) {}

  // The index of the colour, added when new; -1 when the table is full.
  int IndexOf(QRgb Colour) {
    Colour |= Opaque;
    const auto found = std::find(FColours.begin(), FColours.end(), Colour);
    if (found != FColours.end()) return int(found - FColours.begin());
    if (FColours.size() == 256) return -1;
    FColours.push_back(Colour);
    FGrown = true;
    return int(FColours.size()) - 1;
  }

  void GiveTo(QImage& Image) const {
    if (FGrown) Image.setColorTable(FColours);
  }

private:
  QList<QRgb> FColours;
  bool FGrown = false;
};

using TIndexMap = std::array<uchar, 256>;

// For each index used in the part of the indexed picture From, the index in Image's table of its
// colour as Change makes it, Image's table grown to hold them; false where it cannot.
template <typename TChange>
bool MapColours(QImage& Image, const QImage& From, const QRect& Part, TChange Change, TIndexMap& Map) {
  std::array<bool, 256> used{};
  for (int y = Part.top(); y <= Part.bottom(); ++y) {
    const uchar* line = From.constScanLine(y) + Part.left();
    for (int x = 0; x < Part.width(); ++x) used[line[x]] = true;
  }
  TColourTable table(Image);
  for (size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) continue;
    const int index = table.IndexOf(Change(From.color(int(i))));
    if (index < 0) return false;
    Map[i] = uchar(index);
  }
  table.GiveTo(Image);
  return true;
}

// Source's indexes copied to Dest's top left in Image, both indexed, through Image's table: each
// colour the copy meets that the table lacks is added as it is met, so that the pixels are read
// once. False once the table is full, with part of the copy made.
bool CopyIndexes(QImage& Image, const QPoint& Dest, const QImage& From, const QRect& Source) {
  TColourTable table(Image);
  const QList<QRgb> mine = Image.colorTable(), theirs = From.colorTable();
  // From's colours that the table has, found through the table sorted; -1 for those it lacks.
  std::vector<std::pair<QRgb, int>> sorted;
  for (int i = 0; i < mine.size(); ++i) sorted.emplace_back(mine[i] | Opaque, i);
  std::sort(sorted.begin(), sorted.end());
  std::array<int, 256> map;
  map.fill(-1);
  for (int i = 0; i < theirs.size() && i < 256; ++i) {
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), std::pair<QRgb, int>{theirs[i] | Opaque, -1});
    if (found != sorted.end() && found->first == (theirs[i] | Opaque)) map[size_t(i)] = found->second;
  }
  bool whole = true;
  // Held apart from the rectangle: a store through a byte pointer could change it, as far as the
  // compiler knows, and it would be read again at every pixel.
  const int width = Source.width();
  for (int y = 0; y < Source.height() && whole; ++y) {
    const uchar* from = From.constScanLine(Source.top() + y) + Source.left();
    uchar* to = Image.scanLine(Dest.y() + y) + Dest.x();
    for (int x = 0; x < width; ++x) {
      int index = map[from[x]];
      if (index < 0 && (index = map[from[x]] = table.IndexOf(From.color(from[x]))) < 0) {
        whole = false;
        break;
      }
      to[x] = uchar(index);
    }
  }
  table.GiveTo(Image);
  return whole;
}

// The logical pixel whose device pixels include device pixel I: the inverse of Scaled, a pixel
// on a boundary going to the rectangle it starts.
int LogicalOf(int I, double Ratio) { return int(std::ceil((I + 0.5) / Ratio)) - 1; }

template <typename TPixel>
void ResampleByLogicalPixel(const QImage& Source, double From, QImage& Out, int Width, int Height, double To) {
  const auto sourceIndex = [&](int I, int Logical, int Limit) {
    return std::clamp(Scaled(std::clamp(LogicalOf(I, To), 0, Logical - 1), From), 0, Limit - 1);
  };
  std::vector<int> columns(size_t(Out.width()));
  for (int x = 0; x < Out.width(); ++x) columns[size_t(x)] = sourceIndex(x, Width, Source.width());
  for (int y = 0; y < Out.height(); ++y) {
    const TPixel* from = reinterpret_cast<const TPixel*>(Source.constScanLine(sourceIndex(y, Height, Source.height())));
    TPixel* line = reinterpret_cast<TPixel*>(Out.scanLine(y));
    for (int x = 0; x < Out.width(); ++x) line[x] = from[columns[size_t(x)]];
  }
}

template <typename TPixel>
void Pad(QImage& Piece, const QImage& From, const QRect& Source) {
  for (int y = 0; y < Piece.height(); ++y) {
    const int sy = std::clamp(Source.top() + std::min(y, Source.height() - 1), 0, From.height() - 1);
    const TPixel* from = reinterpret_cast<const TPixel*>(From.constScanLine(sy));
    TPixel* to = reinterpret_cast<TPixel*>(Piece.scanLine(y));
    for (int x = 0; x < Piece.width(); ++x)
      to[x] = from[std::clamp(Source.left() + std::min(x, Source.width() - 1), 0, From.width() - 1)];
  }
}

// An empty picture of the size in From's format and colours.
QImage LikeOf(const QImage& From, const QSize& Size) {
  QImage image(Size, From.format());
  if (Indexed(From)) image.setColorTable(From.colorTable());
  return image;
}

// Source, which lies inside From, drawn at the painter's point pixel for pixel.
void DrawInside(QPainter& Painter, const QPoint& At, const QImage& From, const QRect& Source) {
  if (!Indexed(From)) {
    Painter.drawImage(At, From, Source);
    return;
  }
  constexpr int BandPixels = 1 << 16;
  const int rows = std::min(Source.height(), std::max(1, BandPixels / Source.width()));
  std::array<QRgb, 256> colours{};
  for (int i = 0; i < From.colorCount(); ++i) colours[size_t(i)] = From.color(i);
  QImage band(Source.width(), rows, QImage::Format_RGB32);
  // Held apart from the rectangle, which a store could change as far as the compiler knows.
  const int width = Source.width();
  for (int top = Source.top(); top <= Source.bottom(); top += rows) {
    const int height = std::min(rows, Source.bottom() + 1 - top);
    for (int y = 0; y < height; ++y) {
      const uchar* from = From.constScanLine(top + y) + Source.left();
      QRgb* to = reinterpret_cast<QRgb*>(band.scanLine(y));
      for (int x = 0; x < width; ++x) to[x] = colours[from[x]];
    }
    Painter.drawImage(At + QPoint(0, top - Source.top()), band, QRect(0, 0, width, height));
  }
}

}  // namespace

int Scaled(int Logical, double Ratio) { return int(std::floor(Logical * Ratio + 0.5)); }

void DrawInDevicePixels(QPainter& Painter) {
  // The rest of the way from the world to the device: the paint device's ratio, as the painter
  // scales by it, and a whole number of device pixels of offset where a widget is painted into
  // its window's buffer.
  const double ratio = Painter.device()->devicePixelRatio();
  const QTransform rest = Painter.worldTransform().inverted() * Painter.deviceTransform();
  Painter.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -std::round(rest.dx()) / ratio,
                                       -std::round(rest.dy()) / ratio));
}

int DeviceEdge(double V) { return int(std::floor(V + 0.5 + 1e-6)); }

QRect DevicePixels(const QTransform& ToDevice, const QRectF& Rect) {
  const QPointF corner = ToDevice.map(Rect.topLeft()), far = ToDevice.map(Rect.bottomRight());
  return QRect(QPoint(DeviceEdge(corner.x()), DeviceEdge(corner.y())),
               QPoint(DeviceEdge(far.x()) - 1, DeviceEdge(far.y()) - 1));
}

QImage Blank(const QSize& Size, QRgb Colour) {
  QImage image(Size, QImage::Format_Indexed8);
  image.setColorTable({Colour | Opaque});
  image.fill(0);
  return image;
}

QImage Adopted(const QImage& Image) {
  switch (Image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
      QImage indexed = Image.convertToFormat(QImage::Format_Indexed8);
      QList<QRgb> colours = indexed.colorTable();
      for (QRgb& c : colours) c |= Opaque;
      indexed.setColorTable(colours);
      return indexed;
    }
    default: return Image.convertToFormat(QImage::Format_RGB32);
  }
}

void Fill(QImage& Image, const QRect& Rect, QRgb Colour) {
  const QRect r = Rect & Image.rect();
  if (r.isEmpty()) return;
  if (Indexed(Image)) {
    TColourTable table(Image);
    if (const int index = table.IndexOf(Colour); index >= 0) {
      table.GiveTo(Image);
      for (int y = r.top(); y <= r.bottom(); ++y) std::memset(Image.scanLine(y) + r.left(), index, size_t(r.width()));
      return;
    }
    ToTrueColour(Image);
  }
  QPainter(&Image).fillRect(r, QColor(Colour));
}

void Invert(QImage& Image, const QRect& Rect) {
  const QRect r = Rect & Image.rect();
  if (r.isEmpty()) return;
  if (Indexed(Image)) {
    TIndexMap map;
    if (MapColours(Image, Image, r, [](QRgb c) { return c ^ 0x00FFFFFF; }, map)) {
      for (int y = r.top(); y <= r.bottom(); ++y) {
        uchar* line = Image.scanLine(y);
        for (int x = r.left(); x <= r.right(); ++x) line[x] = map[line[x]];
      }
      return;
    }
    ToTrueColour(Image);
  }
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
    for (int x = r.left(); x <= r.right(); ++x) line[x] ^= 0x00FFFFFF;
  }
}

void Copy(QImage& Image, const QPoint& Dest, const QImage& From, const QRect& Source) {
  if (&From == &Image) {
    Copy(Image, Dest, From.copy(Source), QRect(QPoint(0, 0), Source.size()));
    return;
  }
  // Only what lies inside both pictures.
  const QPoint offset = Dest - Source.topLeft();
  const QRect dest = (Source & From.rect()).translated(offset) & Image.rect();
  if (dest.isEmpty()) return;
  const QRect source = dest.translated(-offset);
  if (Indexed(Image) && Indexed(From) && CopyIndexes(Image, dest.topLeft(), From, source)) return;
  // The colours do not fit in one table: the part copied so far is copied again.
  ToTrueColour(Image);
  QPainter painter(&Image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(dest.topLeft(), From, source);
}

void CopyPadded(QImage& Image, const QRect& Dest, const QImage& From, const QRect& Source) {
  if (From.isNull() || Source.isEmpty()) return;
  QImage piece = LikeOf(From, Dest.size());
  if (Indexed(From)) Pad<uchar>(piece, From, Source);
  else Pad<QRgb>(piece, From, Source);
  Copy(Image, Dest.topLeft(), piece, piece.rect());
}

void CopyResampled(QImage& Image, const QRect& Dest, const QImage& From, const QRect& Source) {
  ToTrueColour(Image);
  QPainter painter(&Image);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(Dest, From, Source);
}

QImage SharedPart(const QImage& From, const QRect& Part) {
  const int bytesPerPixel = From.depth() / 8;
  QImage part(From.constScanLine(Part.top()) + bytesPerPixel * Part.left(), Part.width(), Part.height(),
              From.bytesPerLine(), From.format());
  if (Indexed(From)) part.setColorTable(From.colorTable());
  return part;
}

void Draw(QPainter& Painter, const QPoint& At, const QImage& From, const QRect& Source) {
  const QRect inside = Source & From.rect();
  if (inside.isEmpty()) return;
  const QPoint at = At + (inside.topLeft() - Source.topLeft());
  DrawInside(Painter, at, From, inside);
  // Past the picture's right and bottom edges its last column and row repeat.
  const int right = inside.right(), bottom = inside.bottom();
  for (int x = right + 1; x <= Source.right(); ++x)
    DrawInside(Painter, at + QPoint(x - inside.left(), 0), From, QRect(right, inside.top(), 1, inside.height()));
  for (int y = bottom + 1; y <= Source.bottom(); ++y) {
    const QPoint row = at + QPoint(0, y - inside.top());
    DrawInside(Painter, row, From, QRect(inside.left(), bottom, inside.width(), 1));
    for (int x = right + 1; x <= Source.right(); ++x)
      DrawInside(Painter, row + QPoint(x - inside.left(), 0), From, QRect(right, bottom, 1, 1));
  }
}

QImage ByLogicalPixel(const QImage& Source, double From, int Width, int Height, double To) {
  QImage out = LikeOf(Source, QSize(Scaled(Width, To), Scaled(Height, To)));
  if (Indexed(Source)) ResampleByLogicalPixel<uchar>(Source, From, out, Width, Height, To);
  else ResampleByLogicalPixel<QRgb>(Source, From, out, Width, Height, To);
  return out;
}

}  // namespace Pixels
