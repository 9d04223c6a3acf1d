// A desktop of the test's own for the layer's look: XDG_CONFIG_HOME in a folder with the
// kdeglobals given, if any, put back as it was afterwards.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

// A dark colour scheme as KDE writes it.
inline const char* const DarkScheme =
    "[Colors:Window]\nBackgroundNormal=32,35,38\nForegroundNormal=230,230,230\n"
    "[Colors:Button]\nBackgroundNormal=49,54,59\nForegroundNormal=240,240,240\n"
    "[Colors:View]\nBackgroundNormal=20,22,24\nForegroundNormal=220,220,220\n";

class TDesktop {
public:
  explicit TDesktop(const char* KdeGlobals) : FOld(qgetenv("XDG_CONFIG_HOME")), FHadOld(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", FHome.path().toUtf8());
    if (!KdeGlobals) return;
    QFile file(FHome.filePath("kdeglobals"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(KdeGlobals);
  }
  ~TDesktop() {
    if (FHadOld) qputenv("XDG_CONFIG_HOME", FOld);
    else qunsetenv("XDG_CONFIG_HOME");
  }
  TDesktop(const TDesktop&) = delete;
  TDesktop& operator=(const TDesktop&) = delete;

private:
  QTemporaryDir FHome;
  QByteArray FOld;
  bool FHadOld;
};
