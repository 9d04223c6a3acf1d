// Controls. A graphic control has no window of its own: its parent paints it, in the parent's
// front-to-back order, and finds it under the pointer. A windowed control is a platform widget
// and always covers the graphic controls of its parent.
#pragma once

#include "Classes.h"
#include "Zoom.h"

#include <memory>
#include <vector>

class QPainter;
class QRect;
class QRegion;
class QTimer;
class QWidget;
class TAccessibleItem;
class TWinControl;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

using TAnchors = unsigned;
constexpr TAnchors akLeft = 1, akTop = 2, akRight = 4, akBottom = 8;

class TControl : public TComponent {
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  // How far from its bounds a graphic control is drawn: the picture of a control on its way to
  // where it already lies. Only painting follows it; the mouse and the layout keep to the bounds.
  TPoint DrawOffset() const { return FDrawOffset; }
  void SetDrawOffset(TPoint Value);
  TRect DrawnRect() const { return OffsetRect(BoundsRect(), FDrawOffset); }
  // How much a graphic control's picture hides of what lies behind it, from 0 to 1: below 1 it
  // is drawn see-through, so that what it is held over shows.
  double Opacity() const { return FOpacity; }
  void SetOpacity(double Value);
  // The size of the coordinates the graphic controls inside lay out in.
  virtual int ClientWidth() const { return FWidth; }
  virtual int ClientHeight() const { return FHeight; }

  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }

  TWinControl* Parent() const { return FParent; }
  void SetParent(TWinControl* AParent);
  void BringToFront();

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);

  // Repaints the whole control; a graphic control repaints just its part of the parent.
  virtual void Invalidate();
  // Maps a point of the screen to this control's own coordinates.
  virtual TPoint ScreenToClient(TPoint Global) const;
  // Maps a point of this control to the screen.
  virtual TPoint ClientToScreen(TPoint Local) const;

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  // The second left press of a double click, before that press's OnMouseDown (with ssDouble).
  TNotifyEvent OnDblClick;

  // Entry points for input that the platform routes to this control.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  void MouseMove(TShiftState Shift, int X, int Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  void DblClick();
  // Whether the control is found under the pointer and given the mouse; a frame drawn only to
  // point at what lies under it is not.
  virtual bool TakesMouse() const { return true; }

  // The keyboard. A windowed control takes it as its platform widget does. A graphic control that
  // is a tab stop takes it through its parent's widget, which then takes the focus by Tab (not by
  // a click) at the graphic control's place in the tab order; one such control per parent. While
  // it has the focus, the parent draws a focus frame round the outside of FocusRect
  // (FocusFrameBounds).
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int Value) { FTabOrder = Value; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  virtual bool Focused() const;
  virtual void SetFocus();
  // In the parent's coordinates; empty for no frame.
  TRect FocusRect() const { return FFocusRect; }
  void SetFocusRect(const TRect& Value);
  TKeyEvent OnKeyDown;
  // Runs OnKeyDown; true when the handler used the key.
  bool KeyDown(unsigned short Key, TShiftState Shift);

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
  void SetParentComponent(TComponent* AParent) override;

  // Paints a graphic control onto its parent, the painter's origin at the control's corner.
  virtual void Paint(QPainter&) {}
  // Paint covers every pixel of the control's rectangle, so nothing behind it need be painted.
  virtual bool Opaque() const { return false; }
  // The colour the control's picture lies on, which a zoomed parent carries on round the design
  // area; clNone for none.
  virtual TColor BackdropColor() const { return clNone; }
  // Paint draws one picture of DeviceScale device pixels per coordinate pixel, pixel for pixel
  // over all of the control, so that when the control moves its pixels on the screen can move
  // with it instead of being painted again.
  virtual bool MovesAsPixels(double /*DeviceScale*/) const { return false; }
  virtual bool IsWindowed() const { return false; }

protected:
  virtual void BoundsChanged(const TRect& Old);
  virtual void VisibleChanged();
  // Places the control where its parent's alignment puts it, keeping its anchor distances.
  void AlignBounds(const TRect& Rect);

private:
  friend class TWinControl;
  void UpdateAnchorRules();
  // The control was drawn at Old, in its parent's coordinates, and is drawn elsewhere now.
  void DrawnMoved(const TRect& Old);

  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TPoint FDrawOffset;
  double FOpacity = 1;
  bool FVisible = true;
  TAlign FAlign = TAlign::alNone;
  TAnchors FAnchors = akLeft | akTop;
  int FTabOrder = -1;
  bool FTabStop = false;
  TRect FFocusRect;
  int FRightDistance = 0;   // from the parent's right edge, kept for akRight
  int FBottomDistance = 0;  // from the parent's bottom edge, kept for akBottom
};

// How far the focus frame reaches out from the focus rectangle on every side, and what it covers.
constexpr int FocusFrameWidth = 4;
TRect FocusFrameBounds(const TRect& Focus);

class TGraphicControl : public TControl {
public:
  using TControl::TControl;
};

class TWinControl : public TControl {
public:
  TWinControl(TComponent* AOwner, QWidget* AHandle);
  ~TWinControl() override;

  QWidget* Handle() const { return FHandle; }
  const std::vector<TControl*>& Controls() const { return FControls; }
  // The frontmost visible graphic control at a point of this control, or null.
  TControl* ControlAtPos(int X, int Y) const;
  void InvalidateRect(const TRect& Rect);
  void Invalidate() override;
  TPoint ScreenToClient(TPoint Global) const override;
  TPoint ClientToScreen(TPoint Local) const override;
  bool IsWindowed() const override { return true; }
  int ClientWidth() const override;
  int ClientHeight() const override;

  // Zoom to the window: the graphic controls keep the coordinates of the design size and are
  // shown at the largest zoom that fits in what the aligned windowed controls leave, centred,
  // with the colour behind the first client-aligned picture round them. Windowed controls keep
  // their own size. Pictures are made at the zoom (the display's ratio times it) once the size
  // has stayed put for ZoomSettleMs; until then they are drawn scaled.
  bool ZoomToWindow() const { return FZoomToWindow; }
  void SetZoomToWindow(bool Value);
  const TZoom& Zoom() const { return FZoom; }
  // The widget pixels a rectangle of the client coordinates covers.
  TRect WidgetRect(const TRect& Client) const { return FZoom.ToWidget(Client); }

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool Focused() const override;
  void SetFocus() override;
  // Puts the windowed controls of this control and all below it, and the parents of graphic tab
  // stops, in the focus chain by tab order; returns the first of them that takes the focus, or
  // null.
  TWinControl* UpdateTabOrder();
  // The graphic control that takes this control's keyboard, or null.
  TControl* KeyControl() const { return FKeyControl; }

  // What a screen reader sees here besides the child widgets: items for what this control draws
  // itself, after the widgets. The accessible focus is the item a screen reader reads while this
  // control's widget has the keyboard focus.
  const std::vector<TAccessibleItem*>& AccessibleItems() const { return FAccessibleItems; }
  void SetAccessibleItems(const std::vector<TAccessibleItem*>& Value);
  TAccessibleItem* AccessibleFocus() const { return FAccessibleFocus; }

  // Lays out the aligned and anchored children in the client area.
  void Realign();

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

  // Called by the platform widget.
  void PaintWindow(QPainter& Painter, const QRegion& Dirty);
  void WidgetResized(int AWidth, int AHeight);
  void WidgetMouse(int Kind, TMouseButton Button, TShiftState Shift, TPoint Local, TPoint Global);
  // A key for this control's graphic tab stop; true when it was used.
  bool WidgetKey(unsigned short Key, TShiftState Shift);
  // A key that reached the window unused, as ShortCutOf gives it; true when a shortcut used it.
  virtual bool WidgetShortCut(int) { return false; }
  void WidgetFocusChanged(bool In);
  virtual void WidgetClosed() {}
  // The window was shown, hidden, minimised or restored, or a modal box began or ended over it.
  virtual void WidgetStateChanged() {}
  virtual void WidgetBlocked(bool) {}
  // A key pressed in this control's window that nothing in it used; true when the window used it.
  virtual bool WidgetUnusedKey(unsigned short, TShiftState) { return false; }

protected:
  void BoundsChanged(const TRect& Old) override;
  void VisibleChanged() override;
  virtual void PaintBackground(QPainter& Painter, const QRegion& Dirty);

private:
  void PaintRect(QPainter& Painter, const QRect& Rect);
  void PaintControl(QPainter& Painter, TControl& Control, const QRect& Rect);
  void PaintFocusFrame(QPainter& Painter, const QRect& Rect);
  void InvalidateFocusFrame();
  // The width and height the child lays out and anchors in.
  TPoint LayoutSize(const TControl& Child) const;
  void UpdateZoom(const TRect& Room);
  TColor MarginColor() const;
  // Moves the pixels of a graphic control that was drawn at Old on the screen to where it is
  // drawn now, and repaints only what it uncovered; false, having done nothing, where that would
  // not show the control as a repaint would.
  bool MoveOnScreen(const TControl& Control, const TRect& Old);
  // The device pixels a pixel-for-pixel picture over the rectangle covers, rounded as its paint
  // rounds them.
  QRect DevicePlace(const TRect& Rect) const;

private:
  friend class TControl;
  friend class TAccessibleItem;
  void InsertControl(TControl* Control);
  void RemoveControl(TControl* Control);
  void UpdateKeyControl();

  QWidget* FHandle;
  std::vector<TControl*> FControls;  // back to front
  TColor FColor = clBtnFace;
  TControl* FKeyControl = nullptr;
  std::vector<TAccessibleItem*> FAccessibleItems;
  TAccessibleItem* FAccessibleFocus = nullptr;
  bool FZoomToWindow = false;
  TZoom FZoom;
  // The client size and the graphic controls' area at the design size.
  TPoint FDesignClient;
  TRect FDesignArea;
  std::unique_ptr<QTimer> FZoomSettle;
  // What has been invalidated and not yet painted, in widget pixels: a picture moved on the
  // screen over it would carry the platform's note of it along.
  std::unique_ptr<QRegion> FUnpainted;
};

constexpr int ZoomSettleMs = 120;

// Mouse capture: a left press captures the pressed control; until the release, moves and the
// release go to it, wherever the pointer is.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
// Ends a capture taken away by the system: the captured control gets a left release at (-1, -1).
void CancelMouseCapture();

// Kinds of mouse input a platform widget passes to WidgetMouse.
enum { wmPress, wmMove, wmRelease };
