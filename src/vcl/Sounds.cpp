#include "Sounds.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <map>

#ifdef _WIN32
#include <windows.h>
#include <mmsystem.h>
#else
#include <QSoundEffect>
#include <QUrl>
#endif

namespace {

QString ToQString(const std::string& S) { return QString::fromUtf8(S.data(), qsizetype(S.size())); }

}  // namespace

#ifdef _WIN32

// PlaySound from memory: each sound's file is read once and kept for as long as it may play,
// since the system reads it while it plays. The system plays one such sound at a time, so a new
// cue cuts the one before short.
class TSoundPlayer::TOutput {
public:
  ~TOutput() { PlaySoundW(nullptr, nullptr, 0); }
  void Load(const std::string& Path) {
    if (FSounds.count(Path)) return;
    QFile File(ToQString(Path));
    FSounds[Path] = File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }
  void Play(const std::string& Path) {
    Load(Path);
    const QByteArray& Bytes = FSounds[Path];
    if (!Bytes.isEmpty())
      PlaySoundW(reinterpret_cast<LPCWSTR>(Bytes.constData()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
  }

private:
  std::map<std::string, QByteArray> FSounds;
};

#else

// One sound effect a sound: each keeps its samples decoded and its stream ready, so a cue starts
// without a file being read, and several play at once. A sound that fails to load stays in the
// map in its error state, so it is not tried again at every cue.
class TSoundPlayer::TOutput {
public:
  void Load(const std::string& Path) {
    auto& Effect = FSounds[Path];
    if (Effect) return;
    Effect = std::make_unique<QSoundEffect>();
    const QString Name = ToQString(Path);
    Effect->setSource(Name.startsWith(u':') ? QUrl(QStringLiteral("qrc") + Name) : QUrl::fromLocalFile(Name));
  }
  void Play(const std::string& Path) {
    Load(Path);
    QSoundEffect& Effect = *FSounds[Path];
    if (Effect.status() != QSoundEffect::Error) Effect.play();
  }

private:
  std::map<std::string, std::unique_ptr<QSoundEffect>> FSounds;
};

#endif

TSoundPlayer::TSoundPlayer() = default;

TSoundPlayer::~TSoundPlayer() = default;

void TSoundPlayer::Load(const std::vector<std::string>& Paths) {
  if (!FOutput) FOutput = std::make_unique<TOutput>();
  for (const std::string& Path : Paths) FOutput->Load(Path);
}

void TSoundPlayer::Play(const std::string& Path) {
  if (!FOutput) FOutput = std::make_unique<TOutput>();
  FOutput->Play(Path);
}

void TSoundPlayer::Unload() { FOutput.reset(); }
