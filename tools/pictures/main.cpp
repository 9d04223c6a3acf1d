// Writes docs/look-*.png: the window at a zoom of 1.5 in each look, a numbered deal a few moves
// into its winning line (and, on the dark desktop, the table's menu open), drawn as the program draws it on a large offscreen screen of its own,
// each look from the settings a player would have kept and in a desktop of its own.
#include "CardArt.h"
#include "DataFiles.h"
#include "Forms.h"
#include "Languages.h"
#include "NelvoU.h"
#include "SettingsU.h"
#include "SolverU.h"
#include "TrumpU.h"
#include "VerdictU.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The window's client size that shows the table at 1.5 times its design size.
constexpr int Width = 1308, Height = 995;
// The deal shown, and how far into the solver's line.
constexpr std::uint32_t DealNumber = 20270104;
constexpr int MovesPlayed = 14;

// A dark desktop's colours, as a KDE colour scheme keeps them.
const char* const DarkScheme =
    "[Colors:Window]\nBackgroundNormal=42,46,50\nForegroundNormal=232,232,232\nForegroundInactive=140,144,148\n"
    "[Colors:Button]\nBackgroundNormal=55,60,66\nForegroundNormal=238,238,238\n"
    "[Colors:View]\nBackgroundNormal=30,33,36\nForegroundNormal=224,224,224\n"
    "[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=252,252,252\n";

struct TLook {
  const char* File;
  TCardDeck Deck;
  TTableColours Table;
  bool Dark;
};

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile file(Path);
  if (!file.open(QIODevice::WriteOnly) || file.write(Bytes) != Bytes.size()) {
    std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(Path));
    std::exit(1);
  }
}

void Wait(int Ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < Ms) Application->ProcessMessages();
}

QImage Picture(const TLook& Look, const QTemporaryDir& Home) {
  // The settings a player of the look would have kept, and a still desktop (its colours dark or
  // none), each look in folders of its own.
  const QString data = Home.filePath(Look.File);
  const QString desktop = data + "/desktop";
  QDir().mkpath(desktop);
  WriteFile(desktop + "/kdeglobals", QByteArray("[KDE]\nAnimationDurationFactor=0\n") + (Look.Dark ? DarkScheme : ""));
  qputenv("NELVO_DATA_HOME", data.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", desktop.toLocal8Bit());
  TSettings settings;
  settings.Width = Width;
  settings.Height = Height;
  settings.Deck = Look.Deck;
  settings.Table = Look.Table;
  settings.DesktopLook = Look.Dark;
  TDataFile("settings.txt").Write(WriteSettings(settings));

  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  TFormNelvo& form = *FormNelvo;
  form.Show();
  Application->ProcessMessages();
  form.Menu.DealByNumber.Deal(DealNumber);
  const TSolverAnswer line = SolveWithinPositions(PositionOf(form.Table), 200'000);
  for (int i = 0; i < MovesPlayed && i < int(line.Moves.size()); ++i) {
    const TSolverMove& m = line.Moves[i];
    form.SelectRun(form.Columns[m.From][m.Position]);
    form.History.Play(m.To);
    form.ClearSelection();
  }
  // The cards drawn again at the zoom once the size has settled, and the verdict shown.
  Wait(2500);
  QImage picture = form.Handle()->grab().toImage();
  if (Look.Dark) {
    // The desktop's look reaches the menu too: it is shown open, from the keyboard, over the table.
    form.Menu.PopupFromKeyboard(form.ImageTable);
    Wait(300);
    if (QWidget* menu = QApplication::activePopupWidget()) {
      QPainter painter(&picture);
      painter.drawImage(form.Handle()->mapFromGlobal(menu->mapToGlobal(QPoint(0, 0))), menu->grab().toImage());
      menu->close();
    }
  }
  delete FormNelvo;
  FormNelvo = nullptr;
  delete FormTrump;
  FormTrump = nullptr;
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pictures <folder>\n");
    return 2;
  }
  const QTemporaryDir home;
  // A screen the window fits on at its zoom, at 100 %.
  const QString screen = home.filePath("screen.json");
  WriteFile(screen, R"({"windowFrameMargins": false, "screens": [{"name": "Offscreen", "x": 0, "y": 0,
    "width": 3840, "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
  int qtArgc = 1;
  TApplication application(qtArgc, argv);
  RegisterCardArt();
  Application->Initialize();
  ChooseLanguage({"ja"});
  const TLook looks[] = {{"look-original", {}, TTableColours::Teal, false},
                         {"look-four-colours-green", {true, true}, TTableColours::Green, false},
                         {"look-dark-desktop", {}, TTableColours::Teal, true}};
  for (const TLook& look : looks) {
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QString(look.File) + ".png");
    const QImage picture = Picture(look, home);
    if (!picture.save(path)) {
      std::fprintf(stderr, "pictures: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s %dx%d\n", qPrintable(path), picture.width(), picture.height());
  }
  return 0;
}
