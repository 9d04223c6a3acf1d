// Pictures, panels and timers.
#pragma once

#include "Controls.h"
#include "Graphics.h"

#include <memory>

class QTimer;

// Shows a picture. Without one, it shows nothing and its parent's colour shows through; the
// first use of its canvas creates a white picture of the control's size.
class TImage : public TGraphicControl {
public:
  explicit TImage(TComponent* AOwner);
  ~TImage() override;

  // The picture, or null while there is none.
  TBitmap* Picture() const { return FPicture.get(); }
  TCanvas& Canvas();
  void LoadPicture(const std::string& ResourcePath);

  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

  void Paint(QPainter& Painter) override;
  bool Opaque() const override;
  bool MovesAsPixels(double DeviceScale) const override;
  TColor BackdropColor() const override { return FPicture ? FPicture->BaseColor() : clNone; }
  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  TBitmap& NewPicture();
  void PictureChanged(const TRect& Rect);

  std::unique_ptr<TBitmap> FPicture;
  bool FStretch = false;
};

// A frame drawn in front of the controls behind it, to point at them: a pen of a colour and a
// width round the inside of its bounds, clear within. It takes no mouse: presses go to what lies
// under it.
class TShape : public TGraphicControl {
public:
  explicit TShape(TComponent* AOwner);

  TColor PenColor() const { return FPenColor; }
  void SetPenColor(TColor Value);
  int PenWidth() const { return FPenWidth; }
  void SetPenWidth(int Value);

  void Paint(QPainter& Painter) override;
  bool TakesMouse() const override { return false; }
  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  TColor FPenColor = clBlack;
  int FPenWidth = 1;
};

class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* AOwner);

protected:
  void PaintBackground(QPainter& Painter, const QRegion& Dirty) override;
};

// The platform's timer resolution: no timer ticks more often than this.
constexpr int TimerResolutionMs = 10;

class TTimer : public TComponent {
public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  int Interval() const { return FInterval; }
  void SetInterval(int Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TNotifyEvent OnTimer;

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  void Update();

  std::unique_ptr<QTimer> FTimer;
  int FInterval = 1000;
  bool FEnabled = true;
};
