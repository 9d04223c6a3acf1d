// Forms and the application object.
#pragma once

#include "Controls.h"

#include <exception>
#include <memory>
#include <string>

class QApplication;

enum class TFormPosition { poDesigned, poDesktopCenter };

// A top-level window whose controls, properties and handlers come from its form resource.
class TForm : public TWinControl {
public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(const std::string& Value);
  void SetClientWidth(int Value) { SetWidth(Value); }
  void SetClientHeight(int Value) { SetHeight(Value); }
  TFormPosition Position() const { return FPosition; }
  void SetPosition(TFormPosition Value) { FPosition = Value; }

  void Close();
  // Runs once the form's resource is read and its controls laid out, before the form shows.
  TNotifyEvent OnCreate;
  // Runs each time the form is about to show, before its window appears and before any input
  // can reach it.
  TNotifyEvent OnShow;
  // Runs when the form closes, by Close, the window's close button or the session ending.
  TNotifyEvent OnClose;
  // The control that has the focus as the form first shows (the form resource's ActiveControl,
  // by name); the first in tab order when none is given or a control had the focus set before.
  TControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TControl* Value) { FActiveControl = Value; }

  // Maximised and full screen, as the window system has them. Set before the form shows, they
  // take effect as it shows; full screen and back again keeps whether it is maximised. Escape
  // leaves full screen when nothing in the window uses it.
  bool Maximized() const;
  void SetMaximized(bool Value);
  bool FullScreen() const;
  void SetFullScreen(bool Value);
  // The client size of the window when it is neither maximised nor full screen; set, it is made
  // no larger than fits in the work area of the window's screen (as the window first shows, or at
  // once when it shows already), and no smaller than the window's least size. A form that zooms to
  // its window is fitted so as it first shows, at its design size too. While the window keeps a
  // size it was made smaller to, the size reads as the one asked for, for a larger screen.
  TPoint RestoredClientSize() const;
  void SetRestoredClientSize(int AWidth, int AHeight);
  // Runs when a key (not a modifier alone) or a mouse button is pressed in the form's window,
  // before the control it goes to has it; not for keys that a shortcut takes, nor those a screen
  // reader keeps.
  TNotifyEvent OnInput;
  // Whether the player can use the window now: shown, not minimised, no modal box over it.
  bool Usable() const;
  // Runs when Usable changes.
  TNotifyEvent OnUsableChange;
  // Creates the controls of the form resource and binds them to the published fields and
  // handlers.
  void LoadFromResource();
  // Called by the reader once the resource is read: lays out the controls and puts them in tab
  // order.
  void Loaded();

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
  void WidgetClosed() override;
  void WidgetStateChanged() override;
  void WidgetBlocked(bool Blocked) override;
  // The shortcuts of the form's actions.
  bool WidgetShortCut(int Key) override;
  bool WidgetUnusedKey(unsigned short Key, TShiftState Shift) override;

protected:
  // The form resource, the class name it must give, and the published fields and handlers.
  virtual void Publish(TPublished& P) = 0;
  void VisibleChanged() override;

private:
  class TInputWatch;
  void ApplyFont();

  TFormPosition FPosition = TFormPosition::poDesigned;
  std::string FFontName;
  int FFontHeight = 0;
  bool FPlaced = false;
  bool FFitWanted = false;  // a restored size was set before the window showed
  // The client size the window had as it first showed, and the one it was fitted to; the same
  // where the screen had room for it.
  TPoint FAskedSize;
  TPoint FFittedSize;
  bool FZoomWanted = false;  // ZoomToWindow, begun once the controls are laid out
  TWinControl* FFirstInTabOrder = nullptr;
  TControl* FActiveControl = nullptr;
  std::string FActiveControlName;
  std::unique_ptr<TInputWatch> FInputWatch;
  bool FBlocked = false;
  bool FUsable = false;  // as OnUsableChange last told it
};

class TApplication : public TComponent {
public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  template <class T>
  void CreateForm(T*& Reference) {
    T* form = new T(this);
    Reference = form;
    form->LoadFromResource();
    if (!FMainForm) FMainForm = form;
  }
  // Shows the main form and runs the message loop until it closes, or the session ends, which
  // closes it.
  void Run();
  // Handles every waiting message, repaints included, and returns.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  TForm* MainForm() const { return FMainForm; }
  std::string Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // The program's name on the desktop, its desktop entry's id (e.g. org.example.Program): the
  // window system matches the windows to the entry, its name and its icon by it. Set before the
  // first form is created.
  void SetDesktopId(const std::string& Value);
  // The default error handler: shows the error's message in an error box.
  void HandleException(const std::exception& E);

private:
  friend class TForm;
  QApplication* FQApplication;
  TForm* FMainForm = nullptr;
  std::string FTitle;
  bool FTerminated = false;
};

extern TApplication* Application;

// The title an application gets from its program file: the name without folder, cut at its
// first dot, the first letter kept and the rest in lower case.
std::string DefaultTitle(const std::string& ProgramPath);
