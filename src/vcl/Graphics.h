// Bitmaps and their canvases. A bitmap holds its pixels as indexes into a table of colours while
// no more than 256 are drawn on it, and in the screen's pixel format (32 bits per pixel) after;
// either way drawing in "not" mode flips colour values, never palette indexes.
//
// Coordinates are logical pixels. A bitmap is made at the display's device pixel ratio and holds
// that many more pixels: a logical rectangle covers the device pixels from the rounded image of
// its left and top edges up to the rounded image of its right and bottom edges, so rectangles
// that meet in logical pixels meet in device pixels too. At ratio 1 a bitmap holds one pixel per
// logical pixel.
#pragma once

#include "Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
  // The colour of one logical pixel, or clNone outside the bitmap.
  TColor Pixels(int X, int Y) const;

private:
  TBitmap& FBitmap;
};

// One drawing step on a bitmap, kept so that the picture can be drawn again at another ratio.
struct TPictureStep {
  enum TKind { psFill, psInvert, psCopy } Kind;
  TRect Dest;
  TColor Color = clNone;            // psFill
  const TBitmap* Source = nullptr;  // psCopy: the picture copied from
  unsigned SourceSerial = 0;        // and its serial number then
  TRect SourceRect{};

  static TPictureStep Fill(const TRect& Dest, TColor Color) { return {psFill, Dest, Color}; }
  static TPictureStep Invert(const TRect& Dest) { return {psInvert, Dest}; }
};

class TBitmap {
public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // The size in logical pixels.
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  bool Empty() const;
  // Device pixels per logical pixel of the picture held now.
  double Ratio() const { return FRatio; }
  // Makes a white bitmap of the given size at the display's ratio.
  void SetSize(int Width, int Height);
  // Loads a picture carried by the program (a resource path such as ":/cards.bmp"): at ratio 1
  // the resource itself, at other ratios what the picture's provider draws.
  void LoadFromResource(const std::string& Path);
  TCanvas& Canvas() { return FCanvas; }

  // Told of every change with the logical rectangle that changed.
  std::function<void(const TRect&)> OnChange;

  // The device pixels.
  QImage& Image();
  const QImage& Image() const;
  // The device pixels a logical rectangle covers.
  TRect DeviceRect(const TRect& Logical) const;
  void Changed(const TRect& Rect);

  // Draws the picture again at the display's ratio: from its resource and the steps drawn on it
  // since, or, where those are not known, from its logical pixels.
  void Remake();
  // Whether the picture is made from the resource's picture: loaded from it, or its known steps
  // copy from a picture loaded from it.
  bool MadeFrom(const std::string& Path) const;
  // Draws the picture again from its resource and its steps, at the ratio it has; one whose steps
  // are not known stays as it is.
  void Redraw();
  // The colour of the last fill that covered the whole picture (white for a new bitmap), or
  // clNone when something else covered it last.
  TColor BaseColor() const { return FBaseColor; }
  // A picture loaded from a resource with nothing drawn on it since.
  bool Pristine() const { return !FResource.empty() && FSteps.empty() && FStepsKnown; }

private:
  friend class TCanvas;
  int ToDevice(int Logical) const;
  void MakeBlank(int Width, int Height);
  void LoadResourceAtRatio(const std::string& Path);
  void Record(TPictureStep Step);
  // The one step this picture is made of, when it is a plain copy of a whole resource's picture
  // part; or null.
  const TPictureStep* OnlyCopy() const;
  void PruneSteps();
  void Replay(const TPictureStep& Step);
  // Whether the picture can be drawn again: its steps are known and the pictures they copy from
  // live, as they were then.
  bool Drawable() const;
  // Draws the picture again at FRatio from its resource and its steps.
  void DrawAgain();
  void FillDevice(const TRect& Rect, TColor Color);
  void InvertDevice(const TRect& Rect);
  void CopyDevice(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect);
  // Draws a picture whose drawing was put off until its pixels are first used.
  void Realize() const;
  // The pixels, ready to be changed.
  QImage& Writable();

  std::unique_ptr<QImage> FImage;
  // The picture whose pixels FImage shows while nothing has been drawn on it; kept alive here.
  std::unique_ptr<QImage> FShared;
  // The picture of a resource, read (or drawn by its provider) when its pixels are first used,
  // so that a large picture costs nothing before the window is on the screen.
  mutable std::function<QImage()> FPending;
  TCanvas FCanvas{*this};
  int FWidth = 0;
  int FHeight = 0;
  double FRatio = 1;
  unsigned FSerial;
  // What the picture is made of: the resource it was loaded from (none: white), then the steps.
  std::string FResource;
  std::vector<TPictureStep> FSteps;
  bool FStepsKnown = true;
  TColor FBaseColor = clNone;
};

// The ratio of device pixels to logical pixels of the screen the program's window is on.
double DisplayRatio();
// The window is now on a screen with another ratio: every picture is drawn again at it.
void SetDisplayRatio(double Ratio);
// The zoom of the window that zooms to its size (one such window a program): pictures are made
// at the display's ratio times it, and every picture is drawn again when it changes.
double PictureZoom();
void SetPictureZoom(double Zoom);
// Device pixels per logical pixel of the pictures made now.
double PictureRatio();

// Draws a picture the program carries in one of its variants, numbered by the program, in device
// pixels (the logical size times the ratio, rounded). Variant 0 at ratio 1 is the resource itself
// and never asked for.
using TPictureProvider = std::function<QImage(double Ratio, int Variant)>;
void RegisterPictureProvider(const std::string& Path, TPictureProvider Provider);
// The picture is drawn in another variant from now on: at once every picture loaded from it, and
// every picture whose known steps copy from one, is drawn again.
void SetPictureVariant(const std::string& Path, int Variant);
int PictureVariant(const std::string& Path);

// The RGB value of a colour, system colours resolved from the look in use.
TColor ColorToRGB(TColor Color);

// A colour named in a form resource: a colour constant such as clTeal, or $00BBGGRR.
TColor ColorFromName(const std::string& Name);
