// The desktop's look on a desktop that only says it prefers dark colours, through the settings
// portal: a session bus of the test's own, with a portal that answers color-scheme.
#include "layer_fixture.h"

#include "WidgetLook.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Answers Read of org.freedesktop.appearance color-scheme as the portal does, a variant in a
// variant, and counts its answers.
class TPortal : public QDBusVirtualObject {
public:
  unsigned Scheme = 0;
  int Answers = 0;

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
    if (Message.member() != "Read") return false;
    const QList<QVariant> args = Message.arguments();
    ++Answers;
    if (args.value(0).toString() != "org.freedesktop.appearance" || args.value(1).toString() != "color-scheme")
      Connection.send(Message.createErrorReply("org.freedesktop.portal.Error.NotFound", "not kept"));
    else
      Connection.send(Message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(Scheme))))));
    return true;
  }
};

class DesktopDarkTest : public testing::Test {
protected:
  void SetUp() override {
    FBus.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(FBus.waitForStarted()) << "dbus-daemon";
    ASSERT_TRUE(FBus.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(FBus.readLine()).trimmed();
    // Before the program's first use of the session bus, which is this test's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    qputenv("XDG_CONFIG_HOME", FHome.path().toUtf8());
    FService = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "portal"));
    ASSERT_TRUE(FService->registerVirtualObject("/org/freedesktop/portal/desktop", &Portal));
    ASSERT_TRUE(FService->registerService("org.freedesktop.portal.Desktop"));
    SetDesktopLook(true);
    Settle(true);
    Platform = QApplication::palette().color(QPalette::Window);
    SetDesktopLook(false);
    Settle();
  }
  void TearDown() override {
    SetDesktopLook(false);
    FService.reset();
    QDBusConnection::disconnectFromBus("portal");
    FBus.kill();
    FBus.waitForFinished();
  }
  // Handles what comes for a moment; when the portal was asked, until it has answered and a moment
  // more for the answer to arrive.
  void Settle(bool Asked = false) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200 || (Asked && Portal.Answers == FAnswered && timer.elapsed() < 5000))
      QApplication::processEvents();
    FAnswered = Portal.Answers;
  }
  void KdeScheme(const char* Text) {
    QFile file(FHome.filePath("kdeglobals"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Text);
  }

  TPortal Portal;
  QColor Platform;

private:
  QProcess FBus;
  QTemporaryDir FHome;
  int FAnswered = 0;
  std::unique_ptr<QDBusConnection> FService;
};

TEST_F(DesktopDarkTest, APreferenceForDarkGivesDarkColoursUnlessAKdeSchemeSaysOthersOrTheLookWentOffFirst) {
  EXPECT_GT(Platform.lightness(), 150) << "the platform's own colours are light";
  const struct {
    const char* what;
    unsigned scheme;
    const char* kde;    // kdeglobals, or none
    bool offAtOnce;     // the classic look back before the answer comes
    bool dark;
  } cases[] = {
      {"prefers dark", 1, nullptr, false, true},
      {"no preference", 0, nullptr, false, false},
      {"prefers light", 2, nullptr, false, false},
      {"a KDE scheme's colours first", 1, "[Colors:Window]\nBackgroundNormal=200,210,220\n", false, false},
      {"off before the answer", 1, nullptr, true, false},
  };
  for (const auto& c : cases) {
    Portal.Scheme = c.scheme;
    KdeScheme(c.kde ? c.kde : "");
    SetDesktopLook(true);
    if (c.offAtOnce) SetDesktopLook(false);
    Settle(!c.kde);
    const QColor window = QApplication::palette().color(QPalette::Window);
    if (c.dark) EXPECT_LT(window.lightness(), 80) << c.what;
    else EXPECT_GT(window.lightness(), 150) << c.what;
    SetDesktopLook(false);
    Settle();
  }
}

}  // namespace
