#include "KeptGameWriterU.h"

#include <algorithm>
#include <utility>

namespace {
// The steps appended stay within a sixteenth of the game's moves (or this many), so that the
// file stays within what a kept game may be and the whole text is written once in so many moves.
constexpr std::size_t StepsBeforeWhole = 4096;
// The time is appended with a step once it has gone on this long: a kill loses no more of it.
constexpr long long TimeStepMs = 1000;
}  // namespace

TKeptGameWriter::TKeptGameWriter(TDataFile File) : FFile(std::move(File)), FThread([this] { Run(); }) {}

TKeptGameWriter::~TKeptGameWriter() {
  {
    const std::lock_guard lock(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  FThread.join();
}

void TKeptGameWriter::Whole(TKeptGame Game) {
  TJob job;
  job.Kind = TJob::jWhole;
  job.Game = std::move(Game);
  Hand(std::move(job));
}

void TKeptGameWriter::Adopt(TKeptGame Game, std::size_t Steps) {
  TJob job;
  job.Kind = TJob::jAdopt;
  job.Game = std::move(Game);
  job.Steps = Steps;
  Hand(std::move(job));
}

void TKeptGameWriter::Step(const TKeptStep& Step, long long PlayingTimeMs, const TArray<TCardNo, TCardNo>& Order) {
  TJob job;
  job.Kind = TJob::jStep;
  job.Step = Step;
  job.TimeMs = PlayingTimeMs;
  job.Order = Order;
  Hand(std::move(job));
}

void TKeptGameWriter::Time(long long PlayingTimeMs, bool Now) {
  TJob job;
  job.TimeMs = PlayingTimeMs;
  job.Now = Now;
  Hand(std::move(job));
}

void TKeptGameWriter::Helped() {
  TJob job;
  job.Kind = TJob::jHelped;
  Hand(std::move(job));
}

void TKeptGameWriter::Hand(TJob Job) {
  {
    const std::lock_guard lock(FLock);
    // A whole game makes what waits before it needless.
    if (Job.Kind == TJob::jWhole || Job.Kind == TJob::jAdopt) FWaiting.clear();
    FWaiting.push_back(std::move(Job));
  }
  FChanged.notify_all();
}

std::optional<std::string> TKeptGameWriter::Flush() {
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return FWaiting.empty() && !FWriting; });
  return FLastError;
}

void TKeptGameWriter::Run() {
  std::unique_lock lock(FLock);
  for (;;) {
    FChanged.wait(lock, [this] { return !FWaiting.empty() || FStopping; });
    if (FWaiting.empty()) return;
    std::vector<TJob> jobs = std::move(FWaiting);
    FWaiting.clear();
    FWriting = true;
    lock.unlock();
    std::optional<std::string> error;
    try {
      Write(jobs);
    } catch (const EInOutError& e) {
      error = e.Message();
      // The file's end is not known now: the next write is whole.
      FWholeDue = true;
      FQueue.Queue([this, message = e.Message()] {
        if (OnError) OnError(message);
      });
    }
    lock.lock();
    FLastError = error;
    FWriting = false;
    FChanged.notify_all();
  }
}

void TKeptGameWriter::Write(std::vector<TJob>& Jobs) {
  std::string lines;
  std::size_t steps = 0;
  bool timeNow = false;
  for (TJob& job : Jobs) {
    switch (job.Kind) {
    case TJob::jWhole:
    case TJob::jAdopt:
      FGame = std::move(job.Game);
      FHasGame = true;
      FSteps = job.Steps;
      FWholeDue = job.Kind == TJob::jWhole;
      FTimeKeptMs = FGame.PlayingTimeMs;
      lines.clear();
      steps = 0;
      break;
    case TJob::jStep:
      // The steps come from the game they apply to, whose history the main thread keeps.
      if (!FGame.Apply(job.Step)) FWholeDue = true;
      FGame.Order = job.Order;
      FGame.PlayingTimeMs = job.TimeMs;
      lines += WriteKeptStep(job.Step);
      ++steps;
      break;
    case TJob::jTime:
      FGame.PlayingTimeMs = job.TimeMs;
      timeNow = timeNow || job.Now;
      break;
    case TJob::jHelped:
      if (FGame.Helped) break;
      FGame.Helped = true;
      lines += WriteKeptHelped();
      ++steps;
      break;
    }
  }
  if (!FHasGame) return;
  const bool time = FGame.PlayingTimeMs != FTimeKeptMs && (timeNow || FGame.PlayingTimeMs - FTimeKeptMs >= TimeStepMs);
  if (time) lines += WriteKeptTime(FGame.PlayingTimeMs);
  const bool whole = FWholeDue || !FGame.InProgress ||
                     FSteps + steps > std::max(StepsBeforeWhole, FGame.Moves.size() / 16);
  if (whole) {
    FFile.Write(WriteKeptGame(FGame));
    FSteps = 0;
    FWholeDue = false;
  } else if (!lines.empty()) {
    FFile.Append(lines);
    FSteps += steps;
  }
  if (whole || time) FTimeKeptMs = FGame.PlayingTimeMs;
}
