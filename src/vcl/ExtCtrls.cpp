#include "ExtCtrls.h"

#include "HostWidget.h"
#include "Pixels.h"
#include "QtTypes.h"
#include "SysUtils.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QTransform>

#include <algorithm>
#include <cmath>

// ---- TImage ----

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

TBitmap& TImage::NewPicture() {
  FPicture = std::make_unique<TBitmap>();
  FPicture->OnChange = [this](const TRect& r) { PictureChanged(r); };
  return *FPicture;
}

TCanvas& TImage::Canvas() {
  if (!FPicture) NewPicture().SetSize(Width(), Height());
  return FPicture->Canvas();
}

void TImage::LoadPicture(const std::string& ResourcePath) { NewPicture().LoadFromResource(ResourcePath); }

void TImage::SetStretch(bool Value) {
  FStretch = Value;
  Invalidate();
}

void TImage::PictureChanged(const TRect& Rect) {
  const bool scaled = FStretch && (FPicture->Width() != Width() || FPicture->Height() != Height());
  if (scaled || !Visible() || !Parent()) {
    Invalidate();
    return;
  }
  // Only the part that changed, and only where the picture shows inside the control. Where a
  // logical pixel is not a whole number of device pixels, the picture's pixels lie up to one
  // device pixel off the logical pixels of a control placed between two device pixels: a pixel
  // more round the change is painted again.
  const double ratio = FPicture->Ratio();
  const int fray = ratio == std::floor(ratio) ? 0 : 1;
  const TRect r = IntersectRect({Rect.Left - fray, Rect.Top - fray, Rect.Right + fray, Rect.Bottom + fray},
                                {0, 0, Width(), Height()});
  if (!r.IsEmpty())
    Parent()->InvalidateRect(Bounds(Left() + r.Left, Top() + r.Top, r.Width(), r.Height()));
}

void TImage::Paint(QPainter& Painter) {
  if (!FPicture || FPicture->Empty()) return;
  const QImage& image = FPicture->Image();
  const bool stretched = FStretch && (FPicture->Width() != Width() || FPicture->Height() != Height());
  if (stretched) {
    Painter.drawImage(QRect(0, 0, Width(), Height()), image);
    return;
  }
  const int w = std::min(Width(), FPicture->Width()), h = std::min(Height(), FPicture->Height());
  const QRect source = ToQRect(FPicture->DeviceRect({0, 0, w, h}));
  // Device pixels per logical pixel where the picture goes: the screen's ratio, times the zoom.
  const double ratio = Painter.deviceTransform().m11();
  if (std::abs(ratio - FPicture->Ratio()) > 1e-9) {
    // Only until the picture is made again at the ratio of the screen and the zoom.
    Painter.drawImage(QRect(0, 0, w, h), image, source);
    return;
  }
  // Pixel for pixel onto the screen's own pixels: the control's rectangle rounded to device
  // pixels as the damage and the clip are, so that neighbours meet without a seam.
  const QTransform toDevice = Painter.deviceTransform();
  const QRect target = Pixels::DevicePixels(toDevice, QRectF(0, 0, w, h));
  // Only what the clip lets through is drawn.
  QRect part = target;
  if (Painter.hasClipping()) part &= toDevice.mapRect(Painter.clipBoundingRect()).toAlignedRect();
  if (part.isEmpty()) return;
  Painter.save();
  Pixels::DrawInDevicePixels(Painter);
  Pixels::Draw(Painter, part.topLeft(), image, part.translated(source.topLeft() - target.topLeft()));
  Painter.restore();
}

// A picture has no transparent pixels; it covers the control when it is stretched over it or at
// least as large.
bool TImage::Opaque() const {
  if (!FPicture || FPicture->Empty()) return false;
  return FStretch || (FPicture->Width() >= Width() && FPicture->Height() >= Height());
}

// As Paint draws it pixel for pixel: neither stretched nor waiting to be made at the ratio.
bool TImage::MovesAsPixels(double DeviceScale) const {
  if (!Opaque()) return false;
  const bool stretched = FStretch && (FPicture->Width() != Width() || FPicture->Height() != Height());
  return !stretched && std::abs(DeviceScale - FPicture->Ratio()) <= 1e-9;
}

bool TImage::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Picture") LoadPicture(Value.AsString());
  else if (Name == "Stretch") SetStretch(Value.AsBoolean());
  else return TGraphicControl::ReadProperty(Name, Value);
  return true;
}

// ---- TShape ----

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 65, 65); }

void TShape::SetPenColor(TColor Value) {
  FPenColor = Value;
  Invalidate();
}

void TShape::SetPenWidth(int Value) {
  FPenWidth = std::max(Value, 1);
  Invalidate();
}

void TShape::Paint(QPainter& Painter) {
  const QColor colour = ToQColor(FPenColor);
  const int w = Width(), h = Height(), pen = std::min({FPenWidth, w / 2, h / 2});
  Painter.fillRect(0, 0, w, pen, colour);
  Painter.fillRect(0, h - pen, w, pen, colour);
  Painter.fillRect(0, pen, pen, h - 2 * pen, colour);
  Painter.fillRect(w - pen, pen, pen, h - 2 * pen, colour);
}

bool TShape::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Pen.Color") SetPenColor(ColorFromName(Value.AsIdent()));
  else if (Name == "Pen.Width") SetPenWidth(Value.AsInteger());
  else return TGraphicControl::ReadProperty(Name, Value);
  return true;
}

// ---- TPanel ----

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new HostWidget(*this)) {
  Handle()->setFocusPolicy(Qt::NoFocus);
  SetBounds(0, 0, 185, 41);
}

void TPanel::PaintBackground(QPainter& Painter, const QRegion& Dirty) {
  TWinControl::PaintBackground(Painter, Dirty);
  // The classic raised bevel: light on the top and left, shadow on the bottom and right.
  const int w = Width(), h = Height();
  Painter.setPen(QColor(255, 255, 255));
  Painter.drawLine(0, 0, w - 2, 0);
  Painter.drawLine(0, 0, 0, h - 2);
  Painter.setPen(QColor(160, 160, 160));
  Painter.drawLine(w - 1, 0, w - 1, h - 1);
  Painter.drawLine(0, h - 1, w - 1, h - 1);
}

// ---- TTimer ----

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(std::make_unique<QTimer>()) {
  // A coarse timer may tick a little early; a tick never comes before its interval has passed.
  FTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
    if (OnTimer) CallGuarded([this] { OnTimer(this); });
  });
  Update();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(int Value) {
  FInterval = Value;
  Update();
}

void TTimer::SetEnabled(bool Value) {
  FEnabled = Value;
  Update();
}

void TTimer::Update() {
  if (FEnabled && FInterval > 0) FTimer->start(std::max(FInterval, TimerResolutionMs));
  else FTimer->stop();
}

bool TTimer::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Interval") SetInterval(Value.AsInteger());
  else if (Name == "Enabled") SetEnabled(Value.AsBoolean());
  else if (Name == "OnTimer") OnTimer = Value.AsHandler<TNotifyEvent>();
  else return TComponent::ReadProperty(Name, Value);
  return true;
}
