// Bitmaps and their canvases. A bitmap lives in the screen's pixel format (32 bits per pixel),
// so drawing in "not" mode flips colour values, never palette indexes.
#pragma once

#include "Types.h"

#include <functional>
#include <memory>
#include <string>

class QImage;
class TBitmap;

enum TPenMode { pmCopy, pmNot };

struct TBrush {
  TColor Color = clWhite;
};

struct TPen {
  TColor Color = clBlack;
  TPenMode Mode = pmCopy;
};

class TCanvas {
public:
  explicit TCanvas(TBitmap& Bitmap) : FBitmap(Bitmap) {}

  TBrush Brush;
  TPen Pen;

  TRect ClipRect() const;
  void FillRect(const TRect& Rect);
  // Outline in the pen colour and interior in the brush colour; in pmNot mode both invert.
  void Rectangle(const TRect& Rect);
  void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);
  // The colour of one pixel, or clNone outside the bitmap.
  TColor Pixels(int X, int Y) const;

private:
  TBitmap& FBitmap;
};

class TBitmap {
public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const;
  int Height() const;
  bool Empty() const;
  // Makes a white bitmap of the given size.
  void SetSize(int Width, int Height);
  // Loads a picture carried by the program (a resource path such as ":/cards.bmp").
  void LoadFromResource(const std::string& Path);
  TCanvas& Canvas() { return FCanvas; }

  // Told of every change with the rectangle that changed.
  std::function<void(const TRect&)> OnChange;

  QImage& Image() { return *FImage; }
  const QImage& Image() const { return *FImage; }
  void Changed(const TRect& Rect);

private:
  std::unique_ptr<QImage> FImage;
  TCanvas FCanvas{*this};
};

// The RGB value of a colour, system colours resolved from the look in use.
TColor ColorToRGB(TColor Color);

// A colour named in a form resource: a colour constant such as clTeal, or $00BBGGRR.
TColor ColorFromName(const std::string& Name);
