// The sound module: short sounds on Qt Multimedia's audio output, for TSoundPlayer.
#include "SoundOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QMediaDevices>
#include <QObject>
#include <QString>

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include <chrono>
#include <map>

namespace {

// How long the first sound waits at most for the sound server to answer.
constexpr std::chrono::milliseconds ServerWait{250};

// Whether the sound server (PulseAudio, or PipeWire's stand-in for it, which Qt Multimedia plays
// on here) answers within ServerWait. Qt Multimedia's own connection waits without end on a
// server that takes the connection and never answers, and so would the program.
bool ServerAnswers() {
  using namespace std::chrono;
  pa_mainloop* Loop = pa_mainloop_new();
  if (!Loop) return false;
  pa_context* Context = pa_context_new(pa_mainloop_get_api(Loop), "Nelvo");
  bool Ready = false;
  if (Context && pa_context_connect(Context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
    const steady_clock::time_point Deadline = steady_clock::now() + ServerWait;
    for (;;) {
      const pa_context_state_t State = pa_context_get_state(Context);
      Ready = State == PA_CONTEXT_READY;
      const long long Left = duration_cast<microseconds>(Deadline - steady_clock::now()).count();
      if (Ready || !PA_CONTEXT_IS_GOOD(State) || Left <= 0) break;
      if (pa_mainloop_prepare(Loop, int(Left)) < 0 || pa_mainloop_poll(Loop) < 0 || pa_mainloop_dispatch(Loop) < 0)
        break;
    }
    pa_context_disconnect(Context);
  }
  if (Context) pa_context_unref(Context);
  pa_mainloop_free(Loop);
  return Ready;
}

// Each play is a stream of its own on the default output, made for it and closed once the
// sound has been handed over: several cues sound at once, a cue played again while it still
// sounds starts afresh beside itself, and nothing runs between cues. (Qt's QSoundEffect, which
// reuses one stream a sound, was heard here to stay silent for a cue played again before the
// last had ended.) The end of each cue file is silence, which is all a stream closed while the
// server still holds its last samples loses.
class TAudioSinkOutput : public TSoundOutput {
public:
  void Load(const std::string& Path) override {
    if (FSounds.count(Path)) return;
    TSound& Sound = FSounds[Path];
    QFile File(QString::fromStdString(Path));
    if (File.open(QIODevice::ReadOnly)) ReadWave(File.readAll(), Sound);
  }
  void Prepare() override {
    if (FDeviceAsked) return;
    FDeviceAsked = true;
    if (ServerAnswers()) FDevice = QMediaDevices::defaultAudioOutput();
  }
  void Play(const std::string& Path) override {
    Load(Path);
    const TSound& Sound = FSounds[Path];
    if (Sound.Samples.isEmpty()) return;
    Prepare();
    if (FDevice.isNull()) return;
    auto* Sink = new QAudioSink(FDevice, Sound.Format, &FStreams);
    auto* Source = new QBuffer(Sink);
    Source->setData(Sound.Samples);
    Source->open(QIODevice::ReadOnly);
    QObject::connect(Sink, &QAudioSink::stateChanged, Sink, [Sink](QAudio::State State) {
      if (State == QAudio::IdleState || State == QAudio::StoppedState) Sink->deleteLater();
    });
    Sink->start(Source);
  }

private:
  struct TSound {
    QAudioFormat Format;
    QByteArray Samples;  // empty when the file holds no sound this player can play
  };

  // A RIFF WAVE file of 16-bit PCM: its format and its samples, or nothing.
  static void ReadWave(const QByteArray& Bytes, TSound& Sound) {
    const auto U16 = [&](qsizetype At) { return quint16(quint8(Bytes[At]) | quint8(Bytes[At + 1]) << 8); };
    const auto U32 = [&](qsizetype At) { return quint32(U16(At)) | quint32(U16(At + 2)) << 16; };
    if (Bytes.size() < 12 || !Bytes.startsWith("RIFF") || Bytes.mid(8, 4) != "WAVE") return;
    int Channels = 0, Rate = 0;
    for (qsizetype At = 12; At + 8 <= Bytes.size();) {
      const QByteArray Id = Bytes.mid(At, 4);
      const qsizetype Size = U32(At + 4), Body = At + 8;
      if (Size > Bytes.size() - Body) return;
      if (Id == "fmt " && Size >= 16) {
        if (U16(Body) != 1 || U16(Body + 14) != 16) return;  // PCM, 16 bits a sample
        Channels = U16(Body + 2);
        Rate = int(U32(Body + 4));
      } else if (Id == "data" && Channels > 0 && Rate > 0) {
        Sound.Format.setSampleFormat(QAudioFormat::Int16);
        Sound.Format.setChannelCount(Channels);
        Sound.Format.setSampleRate(Rate);
        Sound.Samples = Bytes.mid(Body, Size);
        return;
      }
      At = Body + Size + (Size & 1);
    }
  }

  std::map<std::string, TSound> FSounds;
  QAudioDevice FDevice;
  bool FDeviceAsked = false;
  QObject FStreams;  // owns the streams playing; they close with it
};

}  // namespace

extern "C" Q_DECL_EXPORT TSoundOutput* NelvoNewSoundOutput() { return new TAudioSinkOutput; }
