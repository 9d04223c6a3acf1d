// The sound player where no sound can be played: every sound, whether it holds a sound or not,
// is silent at once, with nothing shown, and the program goes on. This program has no sound
// module beside it, and were one found, no server to play on; tests/sound's no_server case plays
// through the module with no server.
#include "Sounds.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void WriteFile(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly));
  File.write(Bytes);
}

// A tenth of a second of a quiet tone, as a 16-bit mono WAV file.
QByteArray ToneWav() {
  const quint32 Samples = 4410;
  QByteArray Data;
  for (quint32 i = 0; i < Samples; ++i) {
    const qint16 S = qint16((i % 100 < 50 ? 1 : -1) * 2000);
    Data.append(char(S & 0xFF)).append(char((S >> 8) & 0xFF));
  }
  const auto U32 = [](quint32 V) { return QByteArray(1, char(V)) + char(V >> 8) + char(V >> 16) + char(V >> 24); };
  const auto U16 = [](quint16 V) { return QByteArray(1, char(V)) + char(V >> 8); };
  return "RIFF" + U32(36 + quint32(Data.size())) + "WAVEfmt " + U32(16) + U16(1) + U16(1) + U32(44100) +
         U32(88200) + U16(2) + U16(16) + "data" + U32(quint32(Data.size())) + Data;
}

bool AnyWindowShown() {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (W->isVisible()) return true;
  return false;
}

TEST(LayerSounds, WithNoSoundSystemEverySoundIsSilentAtOnceAndNothingShows) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  // A server that is not there, and a client that starts none of its own.
  WriteFile(Folder.filePath("client.conf"), "autospawn = no\n");
  setenv("PULSE_SERVER", ("unix:" + Folder.filePath("no-server")).toUtf8().constData(), 1);
  setenv("PULSE_CLIENTCONFIG", Folder.filePath("client.conf").toUtf8().constData(), 1);
  WriteFile(Folder.filePath("tone.wav"), ToneWav());
  WriteFile(Folder.filePath("garbage.wav"), QByteArray(3000, 'x'));
  const std::vector<std::string> Paths = {Folder.filePath("tone.wav").toStdString(),
                                          Folder.filePath("garbage.wav").toStdString(),
                                          Folder.filePath("missing.wav").toStdString(), ":/sounds/missing.wav"};

  TSoundPlayer Player;
  QElapsedTimer Taken;
  Taken.start();
  Player.Load(Paths);
  for (const std::string& Path : Paths) Player.Play(Path);
  Player.Unload();
  Player.Play(Paths[0]);
  EXPECT_LT(Taken.elapsed(), 250) << "the player waited for the sound system";

  // Whatever the sound system reports as it gives up comes through the message loop: no box.
  QTest::qWait(300);
  EXPECT_FALSE(AnyWindowShown());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
