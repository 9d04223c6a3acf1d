#include "Forms.h"

#include "ActnList.h"
#include "Accessibility.h"
#include "Dialogs.h"
#include "FormReader.h"
#include "HostWidget.h"
#include "Languages.h"
#include "ScreenReaderKeys.h"
#include "SessionEnd.h"
#include "SysUtils.h"
#include "WidgetLook.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

TApplication* Application = nullptr;

void CallGuarded(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& e) {
    if (!Application) throw;
    Application->HandleException(e);
  }
}

std::string DefaultTitle(const std::string& ProgramPath) {
  std::string name = ProgramPath.substr(ProgramPath.find_last_of("/\\") + 1);
  name = name.substr(0, name.find('.'));
  for (size_t i = 1; i < name.size(); ++i)
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = char(name[i] - 'A' + 'a');
  return name;
}

// ---- TForm ----

// Sees every key and mouse press of the application before its receiver does, and tells the
// form of those in its window, once each: a press its receiver leaves unused goes on to the
// receiver's parent, and comes by again.
class TForm::TInputWatch : public QObject {
public:
  explicit TInputWatch(TForm& Form) : FForm(Form) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* Receiver, QEvent* Event) override {
    const QEvent::Type type = Event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       (type == QEvent::KeyPress && IsInput(*static_cast<QKeyEvent*>(Event)));
    auto* widget = press ? qobject_cast<QWidget*>(Receiver) : nullptr;
    if (!widget || widget->window() != FForm.Handle() || !FForm.OnInput) return false;
    const quint64 time = static_cast<QInputEvent*>(Event)->timestamp();
    const bool passedOn = FLast && type == FLastType && time == FLastTime && widget->isAncestorOf(FLast);
    FLast = widget;
    FLastType = type;
    FLastTime = time;
    if (!passedOn) CallGuarded([this] { FForm.OnInput(&FForm); });
    return false;
  }

private:
  bool IsInput(const QKeyEvent& Key) const {
    // While a screen reader listens, the key the system gives goes to it first and comes again
    // if the reader leaves it.
    if (Key.spontaneous() && ScreenReaderListening()) return false;
    return !IsModifier(Key.key()) && !KeptForScreenReader(Key) && !ActionOfShortCut(FForm, ShortCutOf(Key));
  }
  static bool IsModifier(int Key) {
    return Key == Qt::Key_Shift || Key == Qt::Key_Control || Key == Qt::Key_Alt || Key == Qt::Key_Meta ||
           Key == Qt::Key_AltGr || Key == Qt::Key_CapsLock || Key == Qt::Key_unknown;
  }

  TForm& FForm;
  // The receiver of the last press heard, and what the press was.
  QPointer<QWidget> FLast;
  QEvent::Type FLastType = QEvent::None;
  quint64 FLastTime = 0;
};

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new HostWidget(*this)), FInputWatch(std::make_unique<TInputWatch>(*this)) {
  SetVisible(false);
}

TForm::~TForm() {
  if (Application && Application->FMainForm == this) Application->FMainForm = nullptr;
}

std::string TForm::Caption() const { return Handle()->windowTitle().toStdString(); }

void TForm::SetCaption(const std::string& Value) {
  Handle()->setWindowTitle(QString::fromStdString(Value));
}

void TForm::ApplyFont() {
  // The form's font is for its Japanese texts; a translation reads best in the desktop's own.
  QFont font(TextLanguage() == "ja" ? QString::fromStdString(FFontName) : QApplication::font().family());
  // A negative height is the character height in pixels.
  if (FFontHeight < 0) font.setPixelSize(-FFontHeight);
  else if (FFontHeight > 0) font.setPixelSize(FFontHeight);
  Handle()->setFont(font);
}

void TForm::Close() { Handle()->close(); }

bool TForm::Maximized() const { return Handle()->windowState() & Qt::WindowMaximized; }
bool TForm::FullScreen() const { return Handle()->windowState() & Qt::WindowFullScreen; }

void TForm::SetMaximized(bool Value) {
  Handle()->setWindowState(Handle()->windowState().setFlag(Qt::WindowMaximized, Value));
}

void TForm::SetFullScreen(bool Value) {
  Handle()->setWindowState(Handle()->windowState().setFlag(Qt::WindowFullScreen, Value));
}

TPoint TForm::RestoredClientSize() const {
  const QWidget* window = Handle();
  const QRect normal = window->normalGeometry();
  const bool state = window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  const QSize size = state && normal.isValid() ? normal.size() : window->size();
  const TPoint restored{size.width(), size.height()};
  return restored == FFittedSize ? FAskedSize : restored;
}

void TForm::SetRestoredClientSize(int AWidth, int AHeight) {
  QWidget* window = Handle();
  window->resize(QSize(AWidth, AHeight).expandedTo(window->minimumSize()));
  // Before the window shows, its frame is asked for once, as it is placed.
  if (!FPlaced) {
    FFitWanted = true;
    return;
  }
  PlaceOnDesktop(window, true, false);
  FAskedSize = FFittedSize = {};
}

// A key that nothing in the window used goes to the form's own OnKeyDown; Escape, if that leaves
// it too, ends full screen.
bool TForm::WidgetUnusedKey(unsigned short Key, TShiftState Shift) {
  if (KeyDown(Key, Shift)) return true;
  if (Key != VK_ESCAPE || Shift != 0 || !FullScreen()) return false;
  SetFullScreen(false);
  return true;
}

void TForm::WidgetClosed() {
  if (OnClose) CallGuarded([this] { OnClose(this); });
  SetVisible(false);
  if (Application && Application->MainForm() == this) Application->Terminate();
}

bool TForm::Usable() const { return Handle()->isVisible() && !Handle()->isMinimized() && !FBlocked; }

void TForm::WidgetStateChanged() {
  if (Usable() == FUsable) return;
  FUsable = !FUsable;
  if (OnUsableChange) CallGuarded([this] { OnUsableChange(this); });
}

void TForm::WidgetBlocked(bool Blocked) {
  FBlocked = Blocked;
  WidgetStateChanged();
}

bool TForm::WidgetShortCut(int Key) {
  TAction* action = ActionOfShortCut(*this, Key);
  return action && action->Execute();
}

void TForm::VisibleChanged() {
  QWidget* window = Handle();
  if (!Visible()) {
    window->hide();
    return;
  }
  if (!FPlaced) {
    const bool fit = FFitWanted || ZoomToWindow();
    FAskedSize = {window->width(), window->height()};
    // Placing the window takes it out of a maximised or full-screen state set before it shows.
    const Qt::WindowStates state = window->windowState();
    PlaceOnDesktop(window, fit, FPosition == TFormPosition::poDesktopCenter);
    window->setWindowState(state);
    FFittedSize = {window->width(), window->height()};
  }
  FPlaced = true;
  if (OnShow) CallGuarded([this] { OnShow(this); });
  window->show();
  // A window shown again keeps the focus where it was.
  if (window->focusWidget()) return;
  if (FActiveControl) FActiveControl->SetFocus();
  else if (FFirstInTabOrder) FFirstInTabOrder->SetFocus();
}

void TForm::LoadFromResource() {
  TPublished published;
  Publish(published);
  ReadFormResource(*this, published);
}

void TForm::Loaded() {
  Realign();
  if (FZoomWanted) SetZoomToWindow(true);
  if (!FActiveControlName.empty()) {
    FActiveControl = dynamic_cast<TControl*>(FindComponent(FActiveControlName));
    if (!FActiveControl) throw Exception("No control " + FActiveControlName + " for ActiveControl");
  }
  if (OnCreate) CallGuarded([this] { OnCreate(this); });
  FFirstInTabOrder = UpdateTabOrder();
}

bool TForm::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else if (Name == "ClientWidth") SetClientWidth(Value.AsInteger());
  else if (Name == "ClientHeight") SetClientHeight(Value.AsInteger());
  else if (Name == "Position") {
    const std::string& p = Value.AsIdent();
    if (p != "poDesigned" && p != "poDesktopCenter") throw Exception("Invalid Position " + p);
    SetPosition(p == "poDesktopCenter" ? TFormPosition::poDesktopCenter : TFormPosition::poDesigned);
  } else if (Name == "Font.Name") {
    FFontName = Value.AsString();
    ApplyFont();
  } else if (Name == "Font.Height") {
    FFontHeight = Value.AsInteger();
    ApplyFont();
  } else if (Name == "Constraints.MinWidth") {
    Handle()->setMinimumWidth(Value.AsInteger());
  } else if (Name == "Constraints.MinHeight") {
    Handle()->setMinimumHeight(Value.AsInteger());
  } else if (Name == "ZoomToWindow") {
    FZoomWanted = Value.AsBoolean();
  } else if (Name == "OnCreate") {
    OnCreate = Value.AsHandler<TNotifyEvent>();
  } else if (Name == "OnShow") {
    OnShow = Value.AsHandler<TNotifyEvent>();
  } else if (Name == "ActiveControl") {
    FActiveControlName = Value.AsIdent();
  } else if (Name == "OnClose") {
    OnClose = Value.AsHandler<TNotifyEvent>();
  } else if (Name == "OnInput") {
    OnInput = Value.AsHandler<TNotifyEvent>();
  } else if (Name == "OnUsableChange") {
    OnUsableChange = Value.AsHandler<TNotifyEvent>();
  } else if (Name == "Font.Charset" || Name == "Font.Color") {
    Value.AsIdent();  // the platform's strings are Unicode and the text colour is the look's
  } else return TWinControl::ReadProperty(Name, Value);
  return true;
}

// ---- TApplication ----

namespace {
int QtArgc = 1;
char* QtArgv[2] = {nullptr, nullptr};
}  // namespace

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) {
  // The program takes no command line: the platform sees only the program's name.
  QtArgv[0] = argc > 0 ? argv[0] : const_cast<char*>("");
  FQApplication = new QApplication(QtArgc, QtArgv);
  // The file the system runs, whatever name the program was started by.
  FTitle = DefaultTitle(QCoreApplication::applicationFilePath().toStdString());
  Application = this;
}

TApplication::~TApplication() {
  while (!Components().empty()) delete Components().back();
  delete FQApplication;
  Application = nullptr;
}

void TApplication::Initialize() {
  StartInClassicLook();
  // Faces with the same metrics stand in for the Japanese system fonts where those are missing.
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"),
                             {"IPAPGothic", "IPAexGothic", "VL PGothic", "Noto Sans CJK JP"});
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"),
                             {"IPAGothic", "IPAexGothic", "VL Gothic", "Noto Sans Mono CJK JP"});
  ChooseLanguage();
  // The icon resource is a Windows icon file: named, its format spares probing every other one.
  const QImage icon = QImageReader(":/MAINICON", "ico").read();
  if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void TApplication::SetDesktopId(const std::string& Value) {
  const QString id = QString::fromStdString(Value);
  // Wayland's app_id, and the class of the X11 WM_CLASS.
  QGuiApplication::setDesktopFileName(id);
  QCoreApplication::setApplicationName(id);
}

void TApplication::Run() {
  if (!FMainForm || FTerminated) return;
  FMainForm->Show();
  CloseFormOnSessionEnd(FMainForm);
  QApplication::exec();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void TApplication::Terminate() {
  FTerminated = true;
  QCoreApplication::quit();
}

void TApplication::HandleException(const std::exception& E) {
  MessageDlg(TMsgDlgType::mtError, FTitle, E.what());
}
