#include "Controls.h"

#include "Accessibility.h"
#include "Graphics.h"
#include "HostWidget.h"
#include "Pixels.h"
#include "QtTypes.h"
#include "SysUtils.h"

#include <QPainter>
#include <QTransform>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <utility>

namespace {
// Not owned; the destructors clear it so that no later mouse event reaches a freed control.
TControl* CaptureControl = nullptr;

TAlign AlignFromName(const std::string& name) {
  static const std::pair<const char*, TAlign> names[] = {
      {"alNone", TAlign::alNone},     {"alTop", TAlign::alTop},   {"alBottom", TAlign::alBottom},
      {"alLeft", TAlign::alLeft},     {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}};
  for (const auto& [n, a] : names)
    if (name == n) return a;
  throw Exception("Invalid Align value " + name);
}

TAnchors AnchorsFromNames(const std::vector<std::string>& names) {
  TAnchors anchors = 0;
  for (const std::string& n : names) {
    if (n == "akLeft") anchors |= akLeft;
    else if (n == "akTop") anchors |= akTop;
    else if (n == "akRight") anchors |= akRight;
    else if (n == "akBottom") anchors |= akBottom;
    else throw Exception("Invalid anchor " + n);
  }
  return anchors;
}

// Clips to a rectangle of the painter's coordinates in the device pixels its edges round to, as a
// picture's place is rounded (TImage::Paint). Through a scaling transform the painter itself
// rounds a rectangle's corner and its size apart, which leaves a device pixel between two
// rectangles that meet, painted by neither, wherever both halves round down.
void ClipToDevicePixels(QPainter& Painter, const QRect& Rect, Qt::ClipOperation Operation) {
  const QTransform toDevice = Painter.deviceTransform();
  if (toDevice.type() <= QTransform::TxTranslate) return Painter.setClipRect(Rect, Operation);
  const QRect device = Pixels::DevicePixels(toDevice, QRectF(Rect));
  const QTransform world = Painter.worldTransform();
  Pixels::DrawInDevicePixels(Painter);
  Painter.setClipRect(device, Operation);
  Painter.setWorldTransform(world);
}
}  // namespace

TControl* GetCaptureControl() { return CaptureControl; }
void SetCaptureControl(TControl* Control) { CaptureControl = Control; }

void CancelMouseCapture() {
  // Cleared before the call, so a handler already sees no capture; -1, -1 lies outside the
  // control, so the release does not fall on it.
  if (TControl* control = std::exchange(CaptureControl, nullptr))
    control->MouseUp(TMouseButton::mbLeft, 0, -1, -1);
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (CaptureControl == this) CaptureControl = nullptr;
  if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // AlignBounds moves the control without touching its anchor distances; the next call renews
  // them, as this is a new place given from outside the layout.
  AlignBounds(Bounds(ALeft, ATop, AWidth, AHeight));
  UpdateAnchorRules();
  // An aligned control keeps its side of the parent; the size it was given changes its neighbours.
  if (FParent && FAlign != TAlign::alNone) FParent->Realign();
}

void TControl::AlignBounds(const TRect& Rect) {
  // Unchanged bounds stop here, which also ends the chain of Realign and BoundsChanged.
  if (Rect == BoundsRect()) return;
  const TRect old = BoundsRect();
  FLeft = Rect.Left;
  FTop = Rect.Top;
  FWidth = Rect.Width();
  FHeight = Rect.Height();
  BoundsChanged(old);
}

void TControl::BoundsChanged(const TRect& Old) {
  DrawnMoved(OffsetRect(Old, FDrawOffset));
}

void TControl::SetDrawOffset(TPoint Value) {
  if (Value == FDrawOffset) return;
  const TRect old = DrawnRect();
  FDrawOffset = Value;
  DrawnMoved(old);
}

void TControl::DrawnMoved(const TRect& Old) {
  if (!FVisible || !FParent || FParent->MoveOnScreen(*this, Old)) return;
  FParent->InvalidateRect(Old);
  FParent->InvalidateRect(DrawnRect());
}

void TControl::SetOpacity(double Value) {
  Value = std::clamp(Value, 0.0, 1.0);
  if (Value == FOpacity) return;
  FOpacity = Value;
  Invalidate();
}

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  FVisible = Value;
  VisibleChanged();
}

void TControl::VisibleChanged() {
  if (FParent) FParent->InvalidateRect(DrawnRect());
  if (FParent && FAlign != TAlign::alNone) FParent->Realign();
}

void TControl::Invalidate() {
  if (FVisible && FParent) FParent->InvalidateRect(DrawnRect());
}

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // RemoveControl repaints the old place through FParent, so it has to run before FParent changes;
  // InsertControl needs the new one already set for the same reason.
  if (FParent) FParent->RemoveControl(this);
  FParent = AParent;
  if (FParent) FParent->InsertControl(this);
  UpdateAnchorRules();
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it + 1 == list.end()) return;
  // Moves this one to the end and keeps the others' order: [A, B, C, D] with B brought forward
  // becomes [A, C, D, B].
  std::rotate(it, it + 1, list.end());
  if (IsWindowed()) static_cast<TWinControl*>(this)->Handle()->raise();
  else Invalidate();
}

void TControl::SetAlign(TAlign Value) {
  FAlign = Value;
  if (FParent) FParent->Realign();
}

void TControl::SetAnchors(TAnchors Value) {
  FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (!FParent) return;
  const TPoint size = FParent->LayoutSize(*this);
  FRightDistance = size.X - (FLeft + FWidth);
  FBottomDistance = size.Y - (FTop + FHeight);
}

TPoint TControl::ScreenToClient(TPoint Global) const {
  if (!FParent) return Global;
  const TPoint p = FParent->ScreenToClient(Global);
  return {p.X - FLeft, p.Y - FTop};
}

TPoint TControl::ClientToScreen(TPoint Local) const {
  if (!FParent) return Local;
  return FParent->ClientToScreen({Local.X + FLeft, Local.Y + FTop});
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) CallGuarded([&] { OnMouseDown(this, Button, Shift, X, Y); });
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) CallGuarded([&] { OnMouseMove(this, Shift, X, Y); });
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) CallGuarded([&] { OnMouseUp(this, Button, Shift, X, Y); });
}

void TControl::DblClick() {
  if (OnDblClick) CallGuarded([&] { OnDblClick(this); });
}

void TControl::SetTabStop(bool Value) {
  FTabStop = Value;
  if (FParent && !IsWindowed()) FParent->UpdateKeyControl();
}

bool TControl::Focused() const {
  return FParent && FParent->FKeyControl == this && FParent->Handle()->hasFocus();
}

void TControl::SetFocus() {
  // Does nothing for a graphic control that is not its parent's FKeyControl, as only that one can
  // hold the keyboard.
  if (FParent && FParent->FKeyControl == this) FParent->Handle()->setFocus(Qt::OtherFocusReason);
}

TRect FocusFrameBounds(const TRect& Focus) {
  // An empty rectangle stays empty; widened, it would become a visible one.
  if (Focus.IsEmpty()) return Focus;
  return {Focus.Left - FocusFrameWidth, Focus.Top - FocusFrameWidth, Focus.Right + FocusFrameWidth,
          Focus.Bottom + FocusFrameWidth};
}

void TControl::SetFocusRect(const TRect& Value) {
  if (Value == FFocusRect) return;
  // The parent draws the frame outside the rectangle, so the old and the new frame are both
  // repainted, and neither while the focus is elsewhere.
  const bool shown = Focused();
  if (shown) FParent->InvalidateRect(FocusFrameBounds(FFocusRect));
  FFocusRect = Value;
  if (shown) FParent->InvalidateRect(FocusFrameBounds(FFocusRect));
}

bool TControl::KeyDown(unsigned short Key, TShiftState Shift) {
  if (!OnKeyDown) return false;
  CallGuarded([&] { OnKeyDown(this, Key, Shift); });
  // The key counts as handled when it is 0 after the handler; any other value leaves it unhandled.
  return Key == 0;
}

bool TControl::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Left") SetLeft(Value.AsInteger());
  else if (Name == "Top") SetTop(Value.AsInteger());
  else if (Name == "Width") SetWidth(Value.AsInteger());
  else if (Name == "Height") SetHeight(Value.AsInteger());
  else if (Name == "Visible") SetVisible(Value.AsBoolean());
  else if (Name == "Align") SetAlign(AlignFromName(Value.AsIdent()));
  else if (Name == "Anchors") SetAnchors(AnchorsFromNames(Value.AsSet()));
  else if (Name == "OnMouseDown") OnMouseDown = Value.AsHandler<TMouseEvent>();
  else if (Name == "OnMouseUp") OnMouseUp = Value.AsHandler<TMouseEvent>();
  else if (Name == "OnMouseMove") OnMouseMove = Value.AsHandler<TMouseMoveEvent>();
  else if (Name == "OnDblClick") OnDblClick = Value.AsHandler<TNotifyEvent>();
  else if (Name == "TabOrder") SetTabOrder(Value.AsInteger());
  else if (Name == "TabStop") SetTabStop(Value.AsBoolean());
  else if (Name == "OnKeyDown") OnKeyDown = Value.AsHandler<TKeyEvent>();
  else return TComponent::ReadProperty(Name, Value);
  return true;
}

void TControl::SetParentComponent(TComponent* AParent) {
  if (auto* parent = dynamic_cast<TWinControl*>(AParent)) SetParent(parent);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner, QWidget* AHandle)
    : TControl(AOwner), FHandle(AHandle), FUnpainted(std::make_unique<QRegion>()) {}

TWinControl::~TWinControl() {
  while (!FControls.empty()) delete FControls.back();  // each removes itself
  if (CaptureControl == this) CaptureControl = nullptr;
  // The pictures that outlive a zoomed window are for the screen alone.
  if (FZoomToWindow) SetPictureZoom(1);
  delete FHandle;
}

void TWinControl::InsertControl(TControl* Control) {
  FControls.push_back(Control);
  if (Control->IsWindowed()) {
    QWidget* child = static_cast<TWinControl*>(Control)->Handle();
    child->setParent(FHandle);
    child->setGeometry(ToQRect(Control->BoundsRect()));
    // setParent hides a widget, so its visibility is set again after it.
    child->setVisible(Control->Visible());
  } else {
    Control->Invalidate();
    if (Control->TabStop()) UpdateKeyControl();
  }
  if (Control->Align() != TAlign::alNone) Realign();
}

void TWinControl::RemoveControl(TControl* Control) {
  Control->Invalidate();
  // Out of the list before UpdateKeyControl searches it, or the leaving control could be chosen
  // again.
  std::erase(FControls, Control);
  // Detached so that Qt does not delete the widget along with this one; its control owns it.
  if (Control->IsWindowed()) static_cast<TWinControl*>(Control)->Handle()->setParent(nullptr);
  if (Control == FKeyControl) UpdateKeyControl();
}

void TWinControl::UpdateKeyControl() {
  // The first graphic tab stop in FControls order, whatever its TabOrder; null when there is none.
  TControl* key = nullptr;
  for (TControl* c : FControls)
    if (!c->IsWindowed() && c->TabStop()) {
      key = c;
      break;
    }
  if (key == FKeyControl) return;
  // Before FKeyControl changes, since it reads that field to find the old frame.
  InvalidateFocusFrame();
  FKeyControl = key;
  // By Tab only: a click on the table leaves the focus where it was, so a mouse player's Enter
  // still presses the button they clicked last.
  FHandle->setFocusPolicy(key ? Qt::TabFocus : Qt::NoFocus);
}

void TWinControl::InvalidateFocusFrame() {
  if (FKeyControl && FKeyControl->Focused()) InvalidateRect(FocusFrameBounds(FKeyControl->FocusRect()));
}

TPoint TWinControl::LayoutSize(const TControl& Child) const {
  if (Child.IsWindowed()) return {Width(), Height()};
  return {ClientWidth(), ClientHeight()};
}

int TWinControl::ClientWidth() const { return FZoomToWindow ? FDesignClient.X : Width(); }
int TWinControl::ClientHeight() const { return FZoomToWindow ? FDesignClient.Y : Height(); }

void TWinControl::SetZoomToWindow(bool Value) {
  if (Value == FZoomToWindow) return;
  if (Value) {
    // The size now is the design size: what the aligned windowed controls leave of it is the
    // design area.
    FDesignClient = {Width(), Height()};
    FZoomToWindow = true;
    FZoomSettle = std::make_unique<QTimer>();
    FZoomSettle->setSingleShot(true);
    FZoomSettle->setInterval(ZoomSettleMs);
    QObject::connect(FZoomSettle.get(), &QTimer::timeout, [this] { SetPictureZoom(FZoom.Scale()); });
  } else {
    FZoomToWindow = false;
    FZoomSettle.reset();
    FZoom = {};
    SetPictureZoom(1);
  }
  Realign();
}

void TWinControl::UpdateZoom(const TRect& Room) {
  const TZoom zoom = TZoom::Fit(FDesignArea, Room, DisplayRatio());
  if (zoom == FZoom) return;
  FZoom = zoom;
  Invalidate();
  FZoomSettle->start();
}

TColor TWinControl::MarginColor() const {
  for (const TControl* c : FControls)
    if (!c->IsWindowed() && c->Visible() && c->Align() == TAlign::alClient && c->BackdropColor() != clNone)
      return c->BackdropColor();
  return FColor;
}

TControl* TWinControl::ControlAtPos(int X, int Y) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    if (!c->IsWindowed() && c->Visible() && c->TakesMouse() && c->BoundsRect().Contains(X, Y)) return c;
  }
  return nullptr;
}

void TWinControl::InvalidateRect(const TRect& Rect) {
  if (Rect.IsEmpty()) return;
  // All of the design area: the margin round it may change with it.
  if (FZoomToWindow && IntersectRect(Rect, FDesignArea) == FDesignArea) return Invalidate();
  const QRect r = ToQRect(FZoom.ToWidget(Rect));
  *FUnpainted += r;
  // Many small parts, as a window that is not painted while it is minimised gathers, would slow
  // every later change; their bounds serve as well.
  if (FUnpainted->rectCount() > 32) *FUnpainted = FUnpainted->boundingRect();
  FHandle->update(r);
}

void TWinControl::Invalidate() {
  *FUnpainted = FHandle->rect();
  FHandle->update();
}

QRect TWinControl::DevicePlace(const TRect& Rect) const {
  // The painter's own arithmetic: the zoom's offset and scale, the control's corner, then the
  // widget's device pixel ratio, so that halves round the same way.
  const double ratio = FHandle->devicePixelRatio(), scale = FZoom.Scale() * ratio;
  const double x = (FZoom.OffsetX() + Rect.Left * FZoom.Scale()) * ratio;
  const double y = (FZoom.OffsetY() + Rect.Top * FZoom.Scale()) * ratio;
  return QRect(QPoint(Pixels::DeviceEdge(x), Pixels::DeviceEdge(y)),
               QPoint(Pixels::DeviceEdge(scale * Rect.Width() + x) - 1, Pixels::DeviceEdge(scale * Rect.Height() + y) - 1));
}

// A step of a falling or dragged picture repainted whole costs the copy of all its pixels and, on
// a window system that shares the window's buffer with the program (X11's shared memory), a wait
// for the window system to finish reading the last step's pixels before the buffer may be
// drawn on again. Moved within the buffer instead (QWidget::scroll), only the strip it uncovers
// is drawn, and the wait comes only where a step draws over what the last one drew.
bool TWinControl::MoveOnScreen(const TControl& Control, const TRect& Old) {
  const TRect now = Control.DrawnRect();
  const double ratio = FHandle->devicePixelRatio();
  // A see-through picture carries what it lies over: it must be drawn again where it goes.
  if (Control.IsWindowed() || now.Width() != Old.Width() || now.Height() != Old.Height() || !FHandle->isVisible() ||
      !Control.MovesAsPixels(FZoom.Scale() * ratio) || Control.Opacity() < 1)
    return false;
  // Nothing drawn in front of it where it was or where it is.
  const TRect both{std::min(Old.Left, now.Left), std::min(Old.Top, now.Top), std::max(Old.Right, now.Right),
                   std::max(Old.Bottom, now.Bottom)};
  const QRect widgetBoth = ToQRect(FZoom.ToWidget(both));
  bool front = false;
  for (const TControl* c : FControls) {
    if (c == &Control) front = true;
    else if (!c->Visible()) continue;
    else if (c->IsWindowed() && ToQRect(c->BoundsRect()).intersects(widgetBoth)) return false;
    else if (front && !c->IsWindowed() && !IntersectRect(c->DrawnRect(), both).IsEmpty()) return false;
  }
  if (FKeyControl && FKeyControl->Focused() && !FKeyControl->FocusRect().IsEmpty() &&
      !IntersectRect(FocusFrameBounds(FKeyControl->FocusRect()), both).IsEmpty())
    return false;
  if (FUnpainted->intersects(widgetBoth)) return false;
  const QRect from = DevicePlace(Old), to = DevicePlace(now);
  if (from.size() != to.size() || !from.intersects(to)) return false;
  const QPoint shift = to.topLeft() - from.topLeft();
  if (shift.isNull()) return true;
  // The widget scrolls by whole logical pixels: the place and the shift must be whole ones.
  const QRect device = from | to;
  const QRect logical(QPoint(qRound(device.left() / ratio), qRound(device.top() / ratio)),
                      QPoint(qRound((device.right() + 1) / ratio) - 1, qRound((device.bottom() + 1) / ratio) - 1));
  const QPoint step(qRound(shift.x() / ratio), qRound(shift.y() / ratio));
  const auto whole = [ratio](int Logical, int Device) { return Logical * ratio == Device; };
  if (!whole(logical.left(), device.left()) || !whole(logical.top(), device.top()) ||
      !whole(logical.right() + 1, device.right() + 1) || !whole(logical.bottom() + 1, device.bottom() + 1) ||
      !whole(step.x(), shift.x()) || !whole(step.y(), shift.y()))
    return false;
  FHandle->scroll(step.x(), step.y(), logical);
  return true;
}

TPoint TWinControl::ScreenToClient(TPoint Global) const {
  const QPoint p = FHandle->mapFromGlobal(QPoint(Global.X, Global.Y));
  return FZoom.PointToDesign({p.x(), p.y()});
}

TPoint TWinControl::ClientToScreen(TPoint Local) const {
  const TPoint w = FZoom.PointToWidget(Local);
  const QPoint p = FHandle->mapToGlobal(QPoint(w.X, w.Y));
  return {p.x(), p.y()};
}

void TWinControl::SetColor(TColor Value) {
  FColor = Value;
  Invalidate();
}

bool TWinControl::Focused() const { return FHandle->hasFocus(); }
void TWinControl::SetFocus() { FHandle->setFocus(Qt::OtherFocusReason); }

TWinControl* TWinControl::UpdateTabOrder() {
  std::vector<TWinControl*> chain;
  const auto collect = [&chain](TWinControl* parent, const auto& self) -> void {
    std::vector<TControl*> children;
    for (TControl* c : parent->FControls)
      if (c->IsWindowed() || c == parent->FKeyControl) children.push_back(c);
    // Controls given no tab order follow those given one, in the order they were made.
    const auto order = [](const TControl* c) { return c->TabOrder() < 0 ? INT_MAX : c->TabOrder(); };
    // Tab orders 2, -1, 0 come out as 0, 2, -1; the stable sort keeps equal ones in list order.
    std::stable_sort(children.begin(), children.end(),
                     [&order](TControl* a, TControl* b) { return order(a) < order(b); });
    for (TControl* c : children) {
      // A graphic tab stop takes the keyboard through its parent's widget.
      if (!c->IsWindowed()) {
        chain.push_back(parent);
        continue;
      }
      auto* child = static_cast<TWinControl*>(c);
      if (child->Handle()->focusPolicy() & Qt::TabFocus) chain.push_back(child);
      self(child, self);
    }
  };
  collect(this, collect);
  for (size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1]->Handle(), chain[i]->Handle());
  return chain.empty() ? nullptr : chain.front();
}

void TWinControl::Realign() {
  TRect client{0, 0, Width(), Height()};
  // Zoomed, the windowed controls take their sides of the widget first, and the graphic ones lay
  // out in the design area.
  const auto place = [&](TAlign align, bool windowed, bool graphic) {
    for (TControl* c : FControls) {
      if (c->Align() != align || !c->Visible() || !(c->IsWindowed() ? windowed : graphic)) continue;
      switch (align) {
        case TAlign::alTop:
          c->AlignBounds(Bounds(client.Left, client.Top, client.Width(), c->Height()));
          client.Top += c->Height();
          break;
        case TAlign::alBottom:
          c->AlignBounds(Bounds(client.Left, client.Bottom - c->Height(), client.Width(), c->Height()));
          client.Bottom -= c->Height();
          break;
        case TAlign::alLeft:
          c->AlignBounds(Bounds(client.Left, client.Top, c->Width(), client.Height()));
          client.Left += c->Width();
          break;
        case TAlign::alRight:
          c->AlignBounds(Bounds(client.Right - c->Width(), client.Top, c->Width(), client.Height()));
          client.Right -= c->Width();
          break;
        case TAlign::alClient:
          c->AlignBounds(client);
          break;
        case TAlign::alNone:
          break;
      }
    }
  };
  constexpr TAlign order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient};
  if (!FZoomToWindow) {
    for (TAlign a : order) place(a, true, true);
    // Until the zoom starts, what is left is the design area.
    FDesignArea = client;
  } else {
    for (TAlign a : order) place(a, true, false);
    UpdateZoom(client);
    client = FDesignArea;
    for (TAlign a : order) place(a, false, true);
  }
  for (TControl* c : FControls) {
    if (c->Align() != TAlign::alNone) continue;
    TRect r = c->BoundsRect();
    const TPoint size = LayoutSize(*c);
    if (c->Anchors() & akRight) {
      r.Right = size.X - c->FRightDistance;
      if (!(c->Anchors() & akLeft)) r.Left = r.Right - c->Width();
    }
    if (c->Anchors() & akBottom) {
      r.Bottom = size.Y - c->FBottomDistance;
      if (!(c->Anchors() & akTop)) r.Top = r.Bottom - c->Height();
    }
    c->AlignBounds(r);
  }
}

void TWinControl::BoundsChanged(const TRect& Old) {
  const QRect geometry = ToQRect(BoundsRect());
  // A window the window system resized has its size already; resized again, it would leave a
  // maximised or full-screen state.
  if (FHandle->isWindow()) {
    if (FHandle->size() != geometry.size()) FHandle->resize(geometry.size());
  }
  else if (FHandle->geometry() != geometry) FHandle->setGeometry(geometry);
  if (Old.Width() != Width() || Old.Height() != Height()) Realign();
}

void TWinControl::VisibleChanged() {
  if (FHandle->parentWidget()) FHandle->setVisible(Visible());
  if (Parent() && Align() != TAlign::alNone) Parent()->Realign();
}

void TWinControl::WidgetResized(int AWidth, int AHeight) {
  // The user resized a window: take its size as it is and lay out the children again.
  if (AWidth == Width() && AHeight == Height()) return;
  AlignBounds(Bounds(Left(), Top(), AWidth, AHeight));
}

void TWinControl::PaintBackground(QPainter& Painter, const QRegion& Dirty) {
  const QColor color = ToQColor(FZoomToWindow ? MarginColor() : FColor);
  for (const QRect& r : Dirty) Painter.fillRect(r, color);
}

void TWinControl::PaintWindow(QPainter& Painter, const QRegion& Dirty) {
  *FUnpainted -= Dirty;
  // One rectangle of the damage at a time: clipped to a single rectangle, the raster engine
  // copies a picture row by row, while a clip of many rectangles makes it split every copy
  // into spans and hand them to worker threads, which costs far more than the copy.
  for (const QRect& r : Dirty) {
    if (FZoom.IsIdentity()) {
      PaintRect(Painter, r);
      continue;
    }
    // Clipped to the widget's rectangle, the design rectangle round it painted through the zoom.
    Painter.save();
    ClipToDevicePixels(Painter, r, Qt::ReplaceClip);
    Painter.translate(FZoom.OffsetX(), FZoom.OffsetY());
    Painter.scale(FZoom.Scale(), FZoom.Scale());
    PaintRect(Painter, ToQRect(FZoom.ToDesign({r.left(), r.top(), r.right() + 1, r.bottom() + 1})));
    Painter.restore();
  }
}

// Front to back, each opaque control takes the part of the rectangle that nothing in front of it
// covers; the first control that is not opaque and everything behind it are painted back to
// front in what is left. So a run of overlapping cards costs each pixel one copy, not one a card.
void TWinControl::PaintRect(QPainter& Painter, const QRect& Rect) {
  QRegion open(Rect);
  std::vector<std::pair<TControl*, QRegion>> covering;
  auto behind = FControls.rbegin();
  for (; behind != FControls.rend() && !open.isEmpty(); ++behind) {
    TControl* c = *behind;
    const QRect bounds = ToQRect(c->DrawnRect());
    if (c->IsWindowed() || !c->Visible() || !open.intersects(bounds)) continue;
    if (!c->Opaque() || c->Opacity() < 1) break;
    covering.emplace_back(c, open & bounds);
    open -= bounds;
  }
  // Zoomed, each part's clip lies within the widget's rectangle being painted.
  const Qt::ClipOperation clip = FZoom.IsIdentity() ? Qt::ReplaceClip : Qt::IntersectClip;
  const auto clipTo = [&](const QRect& r) {
    if (clip == Qt::IntersectClip) {
      Painter.restore();
      Painter.save();
    }
    ClipToDevicePixels(Painter, r, clip);
  };
  if (clip == Qt::IntersectClip) Painter.save();
  for (const QRect& r : open) {
    clipTo(r);
    PaintBackground(Painter, r);
    for (auto c = FControls.begin(); c != behind.base(); ++c) PaintControl(Painter, **c, r);
  }
  for (const auto& [c, part] : covering)
    for (const QRect& r : part) {
      clipTo(r);
      PaintControl(Painter, *c, r);
    }
  if (clip == Qt::IntersectClip) Painter.restore();
  PaintFocusFrame(Painter, Rect);
}

// The focus frame: a band round the outside of the rectangle, bright yellow between two black
// lines, so that it shows at once on light and dark pictures alike and hides nothing inside.
void TWinControl::PaintFocusFrame(QPainter& Painter, const QRect& Rect) {
  if (!FKeyControl || !FKeyControl->Focused()) return;
  const TRect focus = FKeyControl->FocusRect();
  if (focus.IsEmpty()) return;
  const QRect outer = ToQRect(FocusFrameBounds(focus));
  if (!Rect.intersects(outer)) return;
  Painter.save();
  ClipToDevicePixels(Painter, Rect, FZoom.IsIdentity() ? Qt::ReplaceClip : Qt::IntersectClip);
  const QRegion band = QRegion(outer) - QRegion(ToQRect(focus));
  const QRegion bright = QRegion(outer.adjusted(1, 1, -1, -1)) - QRegion(ToQRect(focus).adjusted(-1, -1, 1, 1));
  for (const QRect& r : band) Painter.fillRect(r, Qt::black);
  for (const QRect& r : bright) Painter.fillRect(r, QColor(255, 224, 0));
  Painter.restore();
}

void TWinControl::PaintControl(QPainter& Painter, TControl& Control, const QRect& Rect) {
  if (Control.IsWindowed() || !Control.Visible() || !Rect.intersects(ToQRect(Control.DrawnRect()))) return;
  Painter.save();
  Painter.translate(Control.Left() + Control.DrawOffset().X, Control.Top() + Control.DrawOffset().Y);
  if (Control.Opacity() < 1) Painter.setOpacity(Control.Opacity());
  Control.Paint(Painter);
  Painter.restore();
}

void TWinControl::WidgetMouse(int Kind, TMouseButton Button, TShiftState Shift, TPoint Local,
                              TPoint Global) {
  TControl* target = CaptureControl;
  const TPoint at = FZoom.PointToDesign(Local);
  if (!target) target = ControlAtPos(at.X, at.Y);
  if (!target) target = this;
  const TPoint p = target->ScreenToClient(Global);
  switch (Kind) {
    case wmPress:
      if (!CaptureControl && Button == TMouseButton::mbLeft) CaptureControl = target;
      if ((Shift & ssDouble) && Button == TMouseButton::mbLeft) target->DblClick();
      target->MouseDown(Button, Shift, p.X, p.Y);
      break;
    case wmMove:
      target->MouseMove(Shift, p.X, p.Y);
      break;
    case wmRelease:
      if (CaptureControl && Button == TMouseButton::mbLeft) CaptureControl = nullptr;
      target->MouseUp(Button, Shift, p.X, p.Y);
      break;
  }
}

bool TWinControl::WidgetKey(unsigned short Key, TShiftState Shift) {
  return FKeyControl && FKeyControl->KeyDown(Key, Shift);
}

void TWinControl::WidgetFocusChanged(bool In) {
  // Ends here without a graphic tab stop. Otherwise the delayed call below is bound to FHandle, so
  // Qt drops it if the widget goes first.
  if (!FKeyControl) return;
  // The focus frame shows only while the control has the focus.
  InvalidateRect(FocusFrameBounds(FKeyControl->FocusRect()));
  // After the platform's own focus notice for the widget, which comes once this returns, so
  // that a screen reader ends on the item.
  if (In) QTimer::singleShot(0, FHandle, [this] { AccessibleFocusShown(*this); });
}

void TWinControl::SetAccessibleItems(const std::vector<TAccessibleItem*>& Value) {
  if (Value == FAccessibleItems) return;
  // Stored before the notice: THostAccessible reads this list when the platform asks for the
  // children.
  FAccessibleItems = Value;
  AccessibleChildrenChanged(*this);
}

bool TWinControl::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Color") SetColor(ColorFromName(Value.AsIdent()));
  else return TControl::ReadProperty(Name, Value);
  return true;
}
