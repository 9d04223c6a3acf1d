#include "HelpWindow.h"

#include "BoxTitleBar.h"
#include "Controls.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// Large enough to read a few paragraphs without scrolling, small enough for any screen.
constexpr int StartWidth = 520, StartHeight = 560;
// Text to read at length, a little larger than a form's captions.
constexpr double ReadingScale = 7.0 / 6.0;
}  // namespace

struct THelpWindow::TWindow {
  // The form's window owns it: it goes when that window goes, whichever is freed first.
  QPointer<QDialog> Dialog;
  QTextBrowser* Text = nullptr;
};

THelpWindow::THelpWindow(TComponent* AOwner, TWinControl* Form) : TComponent(AOwner), F(std::make_unique<TWindow>()) {
  F->Dialog = new QDialog(Form->Handle());
  F->Text = new QTextBrowser;
  // A window of its own that stays in front of the form but leaves it to be played.
  F->Dialog->setModal(false);
  F->Dialog->setSizeGripEnabled(true);
  GiveOwnTitleBar(*F->Dialog);
  auto* layout = new QVBoxLayout(F->Dialog);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(F->Text);
  QFont font = Form->Handle()->font();
  if (font.pixelSize() > 0) font.setPixelSize(int(font.pixelSize() * ReadingScale + 0.5));
  F->Text->setFont(font);
  F->Text->setOpenLinks(false);
  // A caret the keys move, line by line and page by page, which a screen reader follows and reads
  // from; without it the keys only scroll, and a reader hears nothing.
  F->Text->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  F->Dialog->resize(StartWidth, StartHeight);
}

THelpWindow::~THelpWindow() { delete F->Dialog; }

void THelpWindow::SetCaption(const std::string& Value) {
  F->Dialog->setWindowTitle(QString::fromStdString(Value));
  F->Text->setAccessibleName(F->Dialog->windowTitle());
}

void THelpWindow::SetText(const std::string& Markdown) { F->Text->setMarkdown(QString::fromStdString(Markdown)); }

std::string THelpWindow::PlainText() const { return F->Text->toPlainText().toStdString(); }

void THelpWindow::Show() {
  // A drag in the form ends, as when any window comes in front of it.
  CancelMouseCapture();
  F->Dialog->show();
  F->Dialog->raise();
  F->Dialog->activateWindow();
  F->Text->setFocus();
}

bool THelpWindow::Visible() const { return F->Dialog && F->Dialog->isVisible(); }
