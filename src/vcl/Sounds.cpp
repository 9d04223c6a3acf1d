#include "Sounds.h"

#include "SoundOutput.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>

#include <map>
#else
#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#endif

namespace {

#ifdef _WIN32

// PlaySound from memory: each sound's file is read once and kept for as long as it may play,
// since the system reads it while it plays. The system plays one such sound at a time, so a new
// cue cuts the one before short.
class TPlaySoundOutput : public TSoundOutput {
public:
  ~TPlaySoundOutput() override { PlaySoundW(nullptr, nullptr, 0); }
  void Load(const std::string& Path) override {
    if (FSounds.count(Path)) return;
    QFile File(QString::fromStdString(Path));
    FSounds[Path] = File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }
  void Prepare() override {}
  void Play(const std::string& Path) override {
    Load(Path);
    const QByteArray& Bytes = FSounds[Path];
    if (!Bytes.isEmpty())
      PlaySoundW(reinterpret_cast<LPCWSTR>(Bytes.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
  }

private:
  std::map<std::string, QByteArray> FSounds;
};

TSoundOutput* NewOutput() { return new TPlaySoundOutput; }

#else

// The sound module lies beside the program in its build folder, and in lib/games/nelvo beside
// the games folder it is installed in. It stays loaded once loaded: Qt Multimedia keeps threads
// and state of its own for as long as the program runs.
TSoundOutput* NewOutput() {
  const QString Folder = QCoreApplication::applicationDirPath();
  for (const QString& Path : QStringList{Folder + "/nelvo-sound.so", Folder + "/../lib/games/nelvo/nelvo-sound.so"}) {
    if (!QFile::exists(Path)) continue;
    QLibrary Module(Path);
    if (const auto New = reinterpret_cast<TNewSoundOutput>(Module.resolve(NewSoundOutputName))) return New();
  }
  return nullptr;
}

#endif

}  // namespace

TSoundPlayer::TSoundPlayer() = default;

TSoundPlayer::~TSoundPlayer() = default;

TSoundOutput* TSoundPlayer::Output() {
  if (!FOutputAsked) {
    FOutput.reset(NewOutput());
    FOutputAsked = true;
  }
  return FOutput.get();
}

void TSoundPlayer::Load(const std::vector<std::string>& Paths) {
  TSoundOutput* Out = Output();
  if (!Out) return;
  for (const std::string& Path : Paths) Out->Load(Path);
  Out->Prepare();
}

void TSoundPlayer::Play(const std::string& Path) {
  if (TSoundOutput* Out = Output()) Out->Play(Path);
}

void TSoundPlayer::Unload() {
  FOutput.reset();
  FOutputAsked = false;
}
