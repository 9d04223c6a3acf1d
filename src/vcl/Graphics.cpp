#include "Graphics.h"

#include "QtTypes.h"
#include "SysUtils.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <charconv>
#include <cstdint>

TColor ColorToRGB(TColor Color) {
  if (Color >= 0) return Color;
  const QPalette palette = QApplication::palette();
  const QColor c = Color == clWindowText ? palette.color(QPalette::WindowText)
                                         : palette.color(QPalette::Button);
  return RGB(c.red(), c.green(), c.blue());
}

TColor ColorFromName(const std::string& Name) {
  static const std::pair<const char*, TColor> names[] = {
      {"clBlack", clBlack}, {"clWhite", clWhite}, {"clTeal", clTeal},
      {"clAqua", clAqua},   {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}};
  for (const auto& [n, c] : names)
    if (Name == n) return c;
  std::uint32_t value = 0;
  const char* const end = Name.data() + Name.size();
  if (Name.size() == 9 && Name[0] == '$' && std::from_chars(Name.data() + 1, end, value, 16).ptr == end)
    return TColor(value);
  throw Exception("Invalid colour " + Name);
}

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()) {}
TBitmap::~TBitmap() = default;

int TBitmap::Width() const { return FImage->width(); }
int TBitmap::Height() const { return FImage->height(); }
bool TBitmap::Empty() const { return FImage->isNull(); }

void TBitmap::SetSize(int Width, int Height) {
  *FImage = QImage(Width, Height, QImage::Format_RGB32);
  FImage->fill(Qt::white);
  Changed({0, 0, Width, Height});
}

void TBitmap::LoadFromResource(const std::string& Path) {
  QImage loaded(QString::fromStdString(Path));
  if (loaded.isNull()) throw Exception("Cannot load picture " + Path);
  *FImage = loaded.convertToFormat(QImage::Format_RGB32);
  Changed({0, 0, Width(), Height()});
}

void TBitmap::Changed(const TRect& Rect) {
  if (OnChange) OnChange(Rect);
}

TRect TCanvas::ClipRect() const { return {0, 0, FBitmap.Width(), FBitmap.Height()}; }

void TCanvas::FillRect(const TRect& Rect) {
  const TRect r = IntersectRect(Rect, ClipRect());
  if (r.IsEmpty()) return;
  QPainter painter(&FBitmap.Image());
  painter.fillRect(ToQRect(r), ToQColor(Brush.Color));
  painter.end();
  FBitmap.Changed(r);
}

void TCanvas::Rectangle(const TRect& Rect) {
  const TRect r = IntersectRect(Rect, ClipRect());
  if (r.IsEmpty()) return;
  QImage& image = FBitmap.Image();
  if (Pen.Mode == pmNot) {
    for (int y = r.Top; y < r.Bottom; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = r.Left; x < r.Right; ++x) line[x] ^= 0x00FFFFFF;
    }
  } else {
    QPainter painter(&image);
    painter.fillRect(ToQRect(r), ToQColor(Brush.Color));
    painter.setPen(ToQColor(Pen.Color));
    painter.drawRect(Rect.Left, Rect.Top, Rect.Width() - 1, Rect.Height() - 1);
  }
  FBitmap.Changed(r);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
  const TRect changed = IntersectRect(Dest, ClipRect());
  if (changed.IsEmpty()) return;
  {
    QPainter painter(&FBitmap.Image());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(ToQRect(Dest), Source.FBitmap.Image(), ToQRect(SourceRect));
  }
  FBitmap.Changed(changed);
}

TColor TCanvas::Pixels(int X, int Y) const {
  if (!ClipRect().Contains(X, Y)) return clNone;
  const QRgb p = FBitmap.Image().pixel(X, Y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}
