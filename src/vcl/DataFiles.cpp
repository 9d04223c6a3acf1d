#include "DataFiles.h"

#include "SysUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <utility>

namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }

[[noreturn]] void Fail(const QString& What, const QString& Path, const QString& Why) {
  throw EInOutError((What + " " + QDir::toNativeSeparators(Path) + ": " + Why).toStdString());
}

// Another copy holds the lock for a read, a change and a write: a moment.
constexpr int LockWaitMs = 5000;
}  // namespace

// ---- TDataFile ----

std::string TDataFile::Folder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}

TDataFile::TDataFile(const std::string& Name) : FFileName(Folder() + "/" + Name) {}

std::optional<std::string> TDataFile::Read() const {
  QFile file(Q(FileName()));
  if (!file.exists()) return std::nullopt;
  if (!file.open(QIODevice::ReadOnly)) Fail("Cannot read", file.fileName(), file.errorString());
  const QByteArray bytes = file.read(MaxSize + 1);
  if (file.error() != QFileDevice::NoError) Fail("Cannot read", file.fileName(), file.errorString());
  return bytes.toStdString();
}

void TDataFile::MakeFolder() const {
  const QString folder = QFileInfo(Q(FFileName)).path();
  if (!QDir().mkpath(folder)) Fail("Cannot make", folder, "the folder cannot be made");
}

void TDataFile::Write(const std::string& Text) const {
  MakeFolder();
  QSaveFile file(Q(FileName()));
  if (!file.open(QIODevice::WriteOnly)) Fail("Cannot write", file.fileName(), file.errorString());
  // The text leaves the buffer here, where a full disk shows: QSaveFile's commit would not see
  // a failed flush of its buffer (Qt 6.4), and would rename a file cut short over the old one.
  if (file.write(Text.data(), qint64(Text.size())) != qint64(Text.size()) || !file.flush())
    Fail("Cannot write", file.fileName(), file.errorString());
  // The new file is flushed to the disk before it is renamed over the old one.
  if (!file.commit()) Fail("Cannot write", file.fileName(), file.errorString());
}

std::string TDataFile::SetAside() const {
  const QString path = Q(FileName());
  for (int n = 1;; ++n) {
    const QString aside = path + ".unreadable-" + QString::number(n);
    if (QFileInfo::exists(aside)) continue;
    // A rename never replaces a file that is already there.
    if (QFile::rename(path, aside)) return aside.toStdString();
    if (!QFileInfo::exists(aside)) Fail("Cannot rename", path, "the folder may not be writable");
  }
}

void TDataFile::Locked(const std::function<void()>& Change) const {
  MakeFolder();
  QLockFile lock(Q(FileName()) + ".lock");
  if (!lock.tryLock(LockWaitMs)) Fail("Cannot lock", Q(FileName()), "another copy holds it");
  Change();
}

// ---- TDataFileWriter ----

TDataFileWriter::TDataFileWriter(TDataFile File) : FFile(std::move(File)), FThread([this] { Run(); }) {}

TDataFileWriter::~TDataFileWriter() {
  {
    const std::lock_guard lock(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TDataFileWriter::Post(std::string Text) {
  {
    const std::lock_guard lock(FLock);
    FWaiting = std::move(Text);
  }
  FChanged.notify_all();
}

void TDataFileWriter::Flush() {
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return !FWaiting && !FWriting; });
}

void TDataFileWriter::Run() {
  std::unique_lock lock(FLock);
  for (;;) {
    FChanged.wait(lock, [this] { return FWaiting || FStopping; });
    if (!FWaiting) return;
    const std::string text = std::move(*FWaiting);
    FWaiting.reset();
    FWriting = true;
    lock.unlock();
    try {
      FFile.Write(text);
    } catch (const EInOutError& e) {
      FQueue.Queue([this, message = e.Message()] {
        if (OnError) OnError(message);
      });
    }
    lock.lock();
    FWriting = false;
    FChanged.notify_all();
  }
}
