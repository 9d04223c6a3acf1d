// Handing work back from other threads to the main thread, whose message loop runs the program's
// handlers and owns every control.
#pragma once

#include <functional>
#include <memory>

class QObject;

using TThreadProcedure = std::function<void()>;

// Calls queued from any thread run on the main thread, one by one from its message loop, after
// the events already waiting; an error that escapes one is reported like that of any handler.
// The calls that have not run when the queue is destroyed never run, so they may use what owns
// the queue. Create and destroy the queue on the main thread, destroying it only once no other
// thread can queue on it any more.
class TThreadQueue {
public:
  TThreadQueue();
  ~TThreadQueue();
  TThreadQueue(const TThreadQueue&) = delete;
  TThreadQueue& operator=(const TThreadQueue&) = delete;

  // From any thread; returns at once.
  void Queue(TThreadProcedure Proc);

private:
  std::unique_ptr<QObject> FReceiver;  // lives on the main thread; its waiting calls die with it
};
