/*
 * Wraps Qt's push button and label as controls whose properties can be set by name through
 * ReadProperty. Captions live in the Qt widgets alone, so getters and setters go straight to them.
 * A label's layout is worked out in Fitted and kept there; painting a wrapping label and
 * CaptionLayout both start from that one result.
 */
#include "StdCtrls.h"

#include "FittedText.h"
#include "SysUtils.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cmath>
#include <limits>

namespace {

// A label that, when asked to, fits a long text to its rectangle; its text stays the whole
// caption, which is what a screen reader reads.
class LabelWidget : public QLabel {
public:
  bool WordWrap = false;
  bool StatusBar = false;
  // The caption in fewer words, longest first, for a box it does not fit.
  QStringList Shorter;

  // The layout is made again only when the text, box, font or shorter forms differ from those of
  // the last call, so no setter has to mark it stale.
  const TFittedText& Fitted() const {
    const QSizeF box = WordWrap ? QSizeF(contentsRect().size())
                                : QSizeF(std::numeric_limits<double>::max(), contentsRect().height());
    if (text() != FFittedFor.Text || box != FFittedFor.Box || font() != FFittedFor.Font ||
        Shorter != FFittedFor.Shorter) {
      FFittedFor = {text(), box, font(), Shorter};
      auto* device = const_cast<LabelWidget*>(this);
      FFitted = FitText(text(), font(), box, TLabel::MinimumFontHeight, device);
      for (const QString& shorter : Shorter) {
        // Checked before each shorter form, so the first layout that is not elided wins. When
        // every form is elided, the last one tried stays, cut short.
        if (!FFitted.Elided) break;
        FFitted = FitText(shorter, font(), box, TLabel::MinimumFontHeight, device);
      }
    }
    return FFitted;
  }

protected:
  void paintEvent(QPaintEvent* Event) override {
    if (!WordWrap) return QLabel::paintEvent(Event);
    const TFittedText& fitted = Fitted();
    // One line in the label's own font is drawn as any label draws it.
    if (fitted.Lines.size() == 1 && fitted.Lines[0] == text() && fitted.Font == font()) return QLabel::paintEvent(Event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // The fit knows only the size of the contents rectangle, not where it starts, so drawing is
    // shifted to its corner.
    painter.translate(contentsRect().topLeft());
    DrawFittedText(painter, fitted);
  }

private:
  // What FFitted was worked out from; mutable, as Fitted is const and fills both.
  struct {
    QString Text;
    QSizeF Box;
    QFont Font;
    QStringList Shorter;
  } mutable FFittedFor;
  mutable TFittedText FFitted;
};

// These casts are unchecked: they hold only for the handle of a control whose constructor made
// that kind of widget.
QPushButton* Button(QWidget* w) { return static_cast<QPushButton*>(w); }
LabelWidget* Label(QWidget* w) { return static_cast<LabelWidget*>(w); }

}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
  QPushButton* button = Button(Handle());
  // Enter as well as Space clicks the focused button.
  button->setAutoDefault(true);
  // Clicks by mouse or keyboard come through Qt's signal and take the same path as a call to Click
  // from code.
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
  SetBounds(0, 0, 75, 25);
}

std::string TButton::Caption() const { return Button(Handle())->text().toStdString(); }

void TButton::SetCaption(const std::string& Value) {
  Button(Handle())->setText(QString::fromStdString(Value));
}

void TButton::Click() {
  // An empty handler is skipped, since calling an empty std::function throws.
  if (OnClick) CallGuarded([this] { OnClick(this); });
}

bool TButton::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else if (Name == "OnClick") OnClick = Value.AsHandler<TNotifyEvent>();
  else return TWinControl::ReadProperty(Name, Value);
  return true;
}

// ---- TLabel ----

namespace {
// A label that is a window's status bar, to a screen reader: its caption is the bar's text, which
// a reader's command for the status bar reads.
class TStatusBarAccessible : public QAccessibleWidget {
public:
  explicit TStatusBarAccessible(QLabel* Label) : QAccessibleWidget(Label, QAccessible::StatusBar) {}
  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(Kind);
  }
};

// Qt offers its factories objects of any class, hence the checked cast; a null answer leaves the
// object to Qt's other factories. Qt keeps the interface it gets, so StatusBar must be set before
// one is first asked for.
QAccessibleInterface* StatusBarAccessibleFactory(const QString&, QObject* Object) {
  auto* label = dynamic_cast<LabelWidget*>(Object);
  return label && label->StatusBar ? new TStatusBarAccessible(label) : nullptr;
}
}  // namespace

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner, new LabelWidget) {
  QLabel* label = Label(Handle());
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, whatever it holds, and kept to its bounds however long.
  label->setTextFormat(Qt::PlainText);
  label->setFocusPolicy(Qt::NoFocus);
  SetBounds(0, 0, 65, 13);
}

std::string TLabel::Caption() const { return Label(Handle())->text().toStdString(); }

void TLabel::SetCaption(const std::string& Value, const std::vector<std::string>& Shorter) {
  LabelWidget* label = Label(Handle());
  QStringList shorter;
  for (const std::string& text : Shorter) shorter << QString::fromStdString(text);
  // New shorter forms alone do not pass through setText, so the repaint is asked for here.
  if (label->Shorter != shorter) {
    label->Shorter = shorter;
    label->update();
  }
  const QString text = QString::fromStdString(Value);
  if (label->text() != text) label->setText(text);
}

bool TLabel::WordWrap() const { return Label(Handle())->WordWrap; }

bool TLabel::StatusBar() const { return Label(Handle())->StatusBar; }

void TLabel::SetStatusBar(bool Value) {
  // A static's initialiser runs once, so the factory is installed a single time however many
  // labels call this.
  static const bool installed = (QAccessible::installFactory(StatusBarAccessibleFactory), true);
  (void)installed;
  Label(Handle())->StatusBar = Value;
}

void TLabel::SetWordWrap(bool Value) {
  if (Label(Handle())->WordWrap == Value) return;
  Label(Handle())->WordWrap = Value;
  Handle()->update();
}

TLabel::TCaptionLayout TLabel::CaptionLayout() const {
  const TFittedText& fitted = Label(Handle())->Fitted();
  TCaptionLayout layout;
  for (const QString& line : fitted.Lines) layout.Lines.push_back(line.toStdString());
  // QFontInfo gives pixels even for a font sized in points, whose own pixelSize is -1.
  layout.FontHeight = QFontInfo(fitted.Font).pixelSize();
  const QRectF& b = fitted.Bounds;
  // Rounded outwards to cover the whole text: edges at 2.3 and 10.2 become 2 and 11.
  layout.Bounds = {int(std::floor(b.left())), int(std::floor(b.top())), int(std::ceil(b.right())),
                   int(std::ceil(b.bottom()))};
  layout.Elided = fitted.Elided;
  return layout;
}

bool TLabel::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else if (Name == "WordWrap") SetWordWrap(Value.AsBoolean());
  else if (Name == "StatusBar") SetStatusBar(Value.AsBoolean());
  else return TWinControl::ReadProperty(Name, Value);
  return true;
}
