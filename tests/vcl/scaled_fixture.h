// Helpers for the tests that run at several display scales: where a logical coordinate lands in
// device pixels at the display's ratio, and the colour of one device pixel.
#pragma once

#include "Graphics.h"

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <cmath>

// The device pixel a logical coordinate starts at: the logical coordinate times the ratio,
// rounded to the nearest whole pixel, halves upwards.
inline int Dev(int Logical) { return int(std::floor(Logical * DisplayRatio() + 0.5)); }
inline TRect DevRect(const TRect& R) { return {Dev(R.Left), Dev(R.Top), Dev(R.Right), Dev(R.Bottom)}; }

inline TColor DeviceColor(const QImage& Image, int X, int Y) {
  const QRgb p = Image.pixel(X, Y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Collects the region, in logical pixels, of every paint event of a window.
class TPaintCollector : public QObject {
public:
  explicit TPaintCollector(QWidget* Window) : FWindow(Window) { FWindow->installEventFilter(this); }
  ~TPaintCollector() override { FWindow->removeEventFilter(this); }
  QRegion Region;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Region += static_cast<QPaintEvent*>(Event)->region();
    return false;
  }

private:
  QWidget* FWindow;
};
