/*
 * Draws pictures that are addressed in logical pixels but stored in device pixels, and makes them
 * again when the display ratio, the zoom or a picture's variant changes. A canvas call changes the
 * pixels, records the step in its bitmap and then reports the change; the recorded steps are
 * replayed when the picture has to be made again. A copy step remembers its source's serial, so a
 * source that has since been drawn on or destroyed rules out a replay, and a new ratio then
 * resamples the existing pixels. Pictures loaded from resources are decoded when their pixels are
 * first needed.
 */
#include "Graphics.h"

#include "Pixels.h"
#include "QtTypes.h"
#include "SysUtils.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QScreen>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>

// Negative values stand for system colours and are looked up in the palette at the time of the
// call; those other than clWindowText read as the button colour.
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
  // Takes exactly eight hex digits after the dollar sign, which always fit 32 bits: "$0000FF00"
  // gives 0xFF00. Comparing ptr with end rejects a name whose later characters are not hex digits.
  if (Name.size() == 9 && Name[0] == '$' && std::from_chars(Name.data() + 1, end, value, 16).ptr == end)
    return TColor(value);
  throw Exception("Invalid colour " + Name);
}

namespace {
// Steps kept per picture once those that later ones cover are dropped; a picture whose visible
// steps are more than this is re-sampled by logical pixel when the ratio changes.
constexpr size_t MaxSteps = 512;

double CurrentRatio = 0;  // 0 until a screen has been asked
double CurrentZoom = 1;
// Taken anew whenever a picture's content changes, so an equal serial means the same content.
// Redraw and Remake keep the serial, which leaves the copies recorded from that picture valid.
unsigned NextSerial = 1;
std::vector<TBitmap*> LiveBitmaps;

// A static inside the function is built at the first call, so registering from another file's
// static initialiser does not depend on initialisation order.
std::map<std::string, TPictureProvider>& Providers() {
  static std::map<std::string, TPictureProvider> providers;
  return providers;
}

std::map<std::string, int>& Variants() {
  static std::map<std::string, int> variants;
  return variants;
}

using Pixels::Scaled;

bool Covers(const TRect& Part, int Width, int Height) { return Part == TRect{0, 0, Width, Height}; }
}  // namespace

double DisplayRatio() {
  if (CurrentRatio == 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fallback is not stored, so a later call asks again once there is a screen.
    if (!screen) return 1;
    CurrentRatio = screen->devicePixelRatio();
  }
  return CurrentRatio;
}

double PictureZoom() { return CurrentZoom; }
double PictureRatio() { return DisplayRatio() * CurrentZoom; }

namespace {
void RemakeAll() {
  // The pictures loaded from resources first: the others may copy from them.
  std::vector<TBitmap*> bitmaps = LiveBitmaps;
  // Replaying a copy reads its source's pixels, so the sources must already be at the new ratio.
  std::stable_partition(bitmaps.begin(), bitmaps.end(), [](const TBitmap* b) { return b->Pristine(); });
  for (TBitmap* b : bitmaps) b->Remake();
}
}  // namespace

void SetDisplayRatio(double Ratio) {
  // Comparing with DisplayRatio() rather than the stored value asks the screen first if need be,
  // so setting the ratio it already has remakes nothing.
  if (Ratio == DisplayRatio()) return;
  CurrentRatio = Ratio;
  RemakeAll();
}

void SetPictureZoom(double Zoom) {
  if (Zoom == CurrentZoom) return;
  CurrentZoom = Zoom;
  RemakeAll();
}

void RegisterPictureProvider(const std::string& Path, TPictureProvider Provider) {
  Providers()[Path] = std::move(Provider);
}

int PictureVariant(const std::string& Path) {
  const auto v = Variants().find(Path);
  return v == Variants().end() ? 0 : v->second;
}

void SetPictureVariant(const std::string& Path, int Variant) {
  if (Variant == PictureVariant(Path)) return;
  Variants()[Path] = Variant;
  // Gathered before the first redraw, because redraws run change handlers, and a handler that
  // draws could alter what MadeFrom answers.
  std::vector<TBitmap*> bitmaps;
  for (TBitmap* b : LiveBitmaps)
    if (b->MadeFrom(Path)) bitmaps.push_back(b);
  // The resource's own pictures first: the others copy from them.
  std::stable_partition(bitmaps.begin(), bitmaps.end(), [](const TBitmap* b) { return b->Pristine(); });
  for (TBitmap* b : bitmaps) b->Redraw();
}

TBitmap::TBitmap() : FImage(std::make_unique<QImage>()), FSerial(NextSerial++) { LiveBitmaps.push_back(this); }

TBitmap::~TBitmap() { std::erase(LiveBitmaps, this); }

// A picture still waiting to be decoded counts as filled, and asking does not decode it.
bool TBitmap::Empty() const { return FImage->isNull() && !FPending; }

QImage& TBitmap::Image() {
  Realize();
  return *FImage;
}

const QImage& TBitmap::Image() const {
  Realize();
  return *FImage;
}

// Const because reading pixels can trigger it. The pending function is taken out before it is
// called, so it runs once; its result is then brought to the exact device size the other methods
// reckon with.
void TBitmap::Realize() const {
  if (!FPending) return;
  const QSize device(ToDevice(FWidth), ToDevice(FHeight));
  QImage image = Pixels::Adopted(std::exchange(FPending, nullptr)());
  if (image.size() != device) image = Pixels::Adopted(image.scaled(device));
  *FImage = std::move(image);
}

int TBitmap::ToDevice(int Logical) const { return Scaled(Logical, FRatio); }

TRect TBitmap::DeviceRect(const TRect& Logical) const {
  return {ToDevice(Logical.Left), ToDevice(Logical.Top), ToDevice(Logical.Right), ToDevice(Logical.Bottom)};
}

// Leaves the steps and the serial alone, since DrawAgain calls it just before replaying those
// steps.
void TBitmap::MakeBlank(int Width, int Height) {
  FPending = nullptr;
  FShared.reset();
  FWidth = Width;
  FHeight = Height;
  *FImage = Pixels::Blank(QSize(ToDevice(Width), ToDevice(Height)), qRgb(255, 255, 255));
}

// The ratio is set first because MakeBlank sizes the image by it. The new serial makes copies
// recorded from the old content unfit for replay.
void TBitmap::SetSize(int Width, int Height) {
  FRatio = PictureRatio();
  FBaseColor = clWhite;
  MakeBlank(Width, Height);
  FResource.clear();
  FSteps.clear();
  FStepsKnown = true;
  FSerial = NextSerial++;
  Changed({0, 0, Width, Height});
}

void TBitmap::LoadResourceAtRatio(const std::string& Path) {
  const QString path = QString::fromStdString(Path);
  FPending = nullptr;
  FShared.reset();
  // Asks for the size without loading the pixels, so a picture that cannot be read throws here,
  // while decoding waits for Realize.
  const QSize logical = QImageReader(path).size();
  if (!logical.isValid()) throw Exception("Cannot load picture " + Path);
  FWidth = logical.width();
  FHeight = logical.height();
  const auto provider = Providers().find(Path);
  const int variant = PictureVariant(Path);
  // At ratio 1 the unvaried picture is the file itself. Otherwise a registered provider draws it
  // for the ratio and variant; without one the file is resampled and the variant has no effect.
  // The lambdas hold copies of their values, as they run later.
  if (FRatio == 1 && variant == 0)
    FPending = [path] { return QImage(path); };
  else if (provider != Providers().end())
    FPending = [draw = provider->second, ratio = FRatio, variant] { return draw(ratio, variant); };
  else
    FPending = [path, width = FWidth, height = FHeight, ratio = FRatio] {
      return Pixels::ByLogicalPixel(Pixels::Adopted(QImage(path)), 1, width, height, ratio);
    };
}

void TBitmap::LoadFromResource(const std::string& Path) {
  FRatio = PictureRatio();
  FBaseColor = clNone;
  LoadResourceAtRatio(Path);
  FResource = Path;
  FSteps.clear();
  FStepsKnown = true;
  FSerial = NextSerial++;
  Changed({0, 0, FWidth, FHeight});
}

void TBitmap::Changed(const TRect& Rect) {
  if (OnChange) OnChange(Rect);
}

// Gives the step when the picture is nothing but one unscaled copy, over its whole area, of an
// unchanged resource picture; null otherwise.
const TPictureStep* TBitmap::OnlyCopy() const {
  if (!FResource.empty() || !FStepsKnown || FSteps.size() != 1) return nullptr;
  const TPictureStep& s = FSteps.front();
  const bool whole = s.Kind == TPictureStep::psCopy && s.Dest == TRect{0, 0, FWidth, FHeight} &&
                     s.Dest.Width() == s.SourceRect.Width() && s.Dest.Height() == s.SourceRect.Height();
  return whole && s.Source->Pristine() && s.Source->FSerial == s.SourceSerial ? &s : nullptr;
}

void TBitmap::PruneSteps() {
  // Back to front: a step that the opaque steps after it cover shows nowhere.
  QRegion covered;
  std::vector<TPictureStep> kept;
  const TRect whole{0, 0, FWidth, FHeight};
  for (auto s = FSteps.rbegin(); s != FSteps.rend(); ++s) {
    const QRect dest = ToQRect(IntersectRect(s->Dest, whole));
    if ((QRegion(dest) - covered).isEmpty()) continue;
    kept.push_back(*s);
    // An inversion depends on what lies under it, so it hides no earlier step.
    if (s->Kind != TPictureStep::psInvert) covered += dest;
  }
  // The steps were collected last to first; reversing them restores the drawing order.
  FSteps.assign(kept.rbegin(), kept.rend());
}

void TBitmap::Record(TPictureStep Step) {
  // Renewed before the serials are compared, so a copy of the picture onto itself no longer
  // matches its recorded source serial and counts as unknown.
  FSerial = NextSerial++;
  // A copy of a picture that is itself a plain copy of a resource's picture (a card's face) is
  // kept as a copy of that resource's picture, so that it can be drawn again from it.
  if (Step.Kind == TPictureStep::psCopy && Step.Source->FSerial == Step.SourceSerial)
    if (const TPictureStep* only = Step.Source->OnlyCopy()) {
      // The offset leads from this source to the picture it was copied from. If a face came from
      // 71 across to 0, dx is 71, and a copy of its columns 10 to 20 is recorded as columns 81 to
      // 91 of the resource picture.
      const int dx = only->SourceRect.Left - only->Dest.Left, dy = only->SourceRect.Top - only->Dest.Top;
      Step.Source = only->Source;
      Step.SourceSerial = only->SourceSerial;
      Step.SourceRect = {Step.SourceRect.Left + dx, Step.SourceRect.Top + dy, Step.SourceRect.Right + dx,
                         Step.SourceRect.Bottom + dy};
    }
  const bool known = Step.Kind != TPictureStep::psCopy || (Step.Source->Pristine() && Step.Source->FSerial == Step.SourceSerial);
  if (Step.Kind != TPictureStep::psInvert && Covers(IntersectRect(Step.Dest, {0, 0, FWidth, FHeight}), FWidth, FHeight)) {
    // Nothing drawn before shows any more.
    FBaseColor = Step.Kind == TPictureStep::psFill ? Step.Color : clNone;
    FResource.clear();
    FSteps.clear();
    // A step over the whole picture starts the history afresh, so even a picture whose steps were
    // lost can be replayed again if this step is known.
    FStepsKnown = known;
  } else if (!known) {
    FStepsKnown = false;
  } else if (FSteps.size() >= MaxSteps) {
    PruneSteps();
    if (FSteps.size() >= MaxSteps) FStepsKnown = false;
  }
  // Once a step is unknown, later partial ones are not kept either: replaying them over a wrong
  // background would give a wrong picture.
  if (!FStepsKnown) {
    FSteps.clear();
    return;
  }
  // An inversion undoes the same inversion just before it.
  if (Step.Kind == TPictureStep::psInvert && !FSteps.empty() && FSteps.back().Kind == TPictureStep::psInvert &&
      FSteps.back().Dest == Step.Dest) {
    FSteps.pop_back();
    return;
  }
  FSteps.push_back(Step);
}

// Uses the device methods, which neither record nor report, so the step list stays unchanged while
// DrawAgain walks it.
void TBitmap::Replay(const TPictureStep& Step) {
  switch (Step.Kind) {
    case TPictureStep::psFill: FillDevice(Step.Dest, Step.Color); break;
    case TPictureStep::psInvert: InvertDevice(Step.Dest); break;
    case TPictureStep::psCopy: CopyDevice(Step.Dest, *Step.Source, Step.SourceRect); break;
  }
}

// The source is looked up among the live pictures before its serial is read, as it may have been
// destroyed. A new picture at the same address has another serial and does not match.
bool TBitmap::Drawable() const {
  return FStepsKnown && std::all_of(FSteps.begin(), FSteps.end(), [](const TPictureStep& s) {
           return s.Kind != TPictureStep::psCopy ||
                  (std::find(LiveBitmaps.begin(), LiveBitmaps.end(), s.Source) != LiveBitmaps.end() &&
                   s.Source->FSerial == s.SourceSerial);
         });
}

bool TBitmap::MadeFrom(const std::string& Path) const {
  if (FResource == Path) return true;
  // Drawable comes first because it makes sure the sources still exist before their resource names
  // are read.
  return Drawable() && std::any_of(FSteps.begin(), FSteps.end(), [&Path](const TPictureStep& s) {
           return s.Kind == TPictureStep::psCopy && s.Source->FResource == Path;
         });
}

// Builds the picture at the current FRatio, so a caller changing the ratio must set it beforehand.
void TBitmap::DrawAgain() {
  if (FResource.empty()) MakeBlank(FWidth, FHeight);
  else LoadResourceAtRatio(FResource);
  for (const TPictureStep& step : FSteps) Replay(step);
}

void TBitmap::Redraw() {
  // A picture that cannot be replayed keeps its present pixels.
  if (Empty() || !Drawable()) return;
  DrawAgain();
  Changed({0, 0, FWidth, FHeight});
}

void TBitmap::Remake() {
  const double ratio = PictureRatio();
  if (Empty() || ratio == FRatio) return;
  if (Drawable()) {
    FRatio = ratio;
    DrawAgain();
  } else {
    *FImage = Pixels::ByLogicalPixel(Image(), FRatio, FWidth, FHeight, ratio);
    // Released after FImage has its new pixels, because the old ones could still lie in the shared
    // picture. The history goes too: the resampled pixels are now all there is to work from.
    FShared.reset();
    FRatio = ratio;
    FResource.clear();
    FSteps.clear();
    FStepsKnown = false;
  }
  Changed({0, 0, FWidth, FHeight});
}

QImage& TBitmap::Writable() {
  Realize();
  // Pixels shared with another picture are copied before the first change.
  if (FShared) {
    // Asking for writable bits makes the copy, which must happen while FShared still holds the
    // memory.
    FImage->bits();
    FShared.reset();
  }
  return *FImage;
}

void TBitmap::FillDevice(const TRect& Rect, TColor Color) {
  Pixels::Fill(Writable(), ToQRect(DeviceRect(Rect)), ToQColor(Color).rgb());
}

void TBitmap::InvertDevice(const TRect& Rect) { Pixels::Invert(Writable(), ToQRect(DeviceRect(Rect))); }

void TBitmap::CopyDevice(const TRect& Dest, const TBitmap& Source, const TRect& SourceRect) {
  // Needed before FImage's rectangle is compared below; an undecoded picture would have an empty
  // one.
  Realize();
  const QRect dest = ToQRect(DeviceRect(Dest));
  QRect source = ToQRect(Source.DeviceRect(SourceRect));
  const QImage& from = Source.Image();
  if (Dest.Width() == SourceRect.Width() && Dest.Height() == SourceRect.Height() && Source.FRatio == FRatio) {
    // The same logical size: rounded at other places, the two rectangles may still differ by a
    // device pixel. They are copied pixel for pixel from their corners, never resampled, which
    // would drop a row or column from inside the picture: one more row or column of the source
    // is left out, one fewer is made up by repeating its last.
    source.setSize(source.size().boundedTo(dest.size()));
    if (source.size() != dest.size()) {
      Pixels::CopyPadded(Writable(), dest, from, source);
      return;
    }
  }
  // FShared is a QImage that counts references to its pixels, so they outlast the source picture,
  // and drawing on the source later detaches it instead of showing here.
  if (dest == FImage->rect() && source.size() == dest.size() && from.rect().contains(source) && &Source != this) {
    // The whole picture is one part of another: it shares that picture's pixels until it is
    // drawn on, so that a card showing a plain face costs no memory of its own.
    FShared = std::make_unique<QImage>(from);
    *FImage = Pixels::SharedPart(*FShared, source);
    return;
  }
  // Equal device sizes copy pixel for pixel; only pictures of other sizes are resampled.
  if (source.size() == dest.size()) Pixels::Copy(Writable(), dest.topLeft(), from, source);
  else Pixels::CopyResampled(Writable(), dest, from, source);
}

TRect TCanvas::ClipRect() const { return {0, 0, FBitmap.Width(), FBitmap.Height()}; }

// The clipped rectangle is what gets recorded, and the change is reported last, so a handler sees
// finished pixels and an up-to-date history.
void TCanvas::FillRect(const TRect& Rect) {
  const TRect r = IntersectRect(Rect, ClipRect());
  if (r.IsEmpty()) return;
  FBitmap.FillDevice(r, Brush.Color);
  FBitmap.Record(TPictureStep::Fill(r, Brush.Color));
  FBitmap.Changed(r);
}

void TCanvas::Rectangle(const TRect& Rect) {
  const TRect r = IntersectRect(Rect, ClipRect());
  if (r.IsEmpty()) return;
  // Inverting ignores brush and pen colours. Drawing the same rectangle twice restores the pixels,
  // and Record then drops both steps.
  if (Pen.Mode == pmNot) {
    FBitmap.InvertDevice(r);
    FBitmap.Record(TPictureStep::Invert(r));
  } else {
    const auto fill = [this](const TRect& Part, TColor Color) {
      const TRect p = IntersectRect(Part, ClipRect());
      if (p.IsEmpty()) return;
      FBitmap.FillDevice(p, Color);
      FBitmap.Record(TPictureStep::Fill(p, Color));
    };
    fill(r, Brush.Color);
    // A one-pixel outline along the inside of the rectangle.
    fill({Rect.Left, Rect.Top, Rect.Right, Rect.Top + 1}, Pen.Color);
    // The edges are taken from Rect, not from the clipped r: for a rectangle from 5 to 50 on a
    // picture 40 wide, the right edge at 49 lies outside and is left out, not drawn at the border.
    fill({Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom}, Pen.Color);
    fill({Rect.Left, Rect.Top, Rect.Left + 1, Rect.Bottom}, Pen.Color);
    fill({Rect.Right - 1, Rect.Top, Rect.Right, Rect.Bottom}, Pen.Color);
  }
  // One report covers the inside and the outline together.
  FBitmap.Changed(r);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect) {
  const TRect changed = IntersectRect(Dest, ClipRect());
  if (changed.IsEmpty()) return;
  // Dest is passed unclipped, because clipping it alone would change its size against SourceRect
  // and turn a plain copy into a scaled one.
  FBitmap.CopyDevice(Dest, Source.FBitmap, SourceRect);
  FBitmap.Record({TPictureStep::psCopy, Dest, clNone, &Source.FBitmap, Source.FBitmap.FSerial, SourceRect});
  FBitmap.Changed(changed);
}

// Reads the device pixel at the logical pixel's top left corner, decoding the picture first if it
// is still pending; points outside give clNone.
TColor TCanvas::Pixels(int X, int Y) const {
  if (!ClipRect().Contains(X, Y)) return clNone;
  const QRgb p = FBitmap.Image().pixel(FBitmap.ToDevice(X), FBitmap.ToDevice(Y));
  return RGB(qRed(p), qGreen(p), qBlue(p));
}
