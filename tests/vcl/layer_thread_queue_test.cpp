// Calls queued from other threads run on the main thread from its message loop, in order, and
// never after their queue is gone.
#include "Dialogs.h"
#include "Forms.h"
#include "Threads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Queues calls from a worker thread and lets the main thread's event processing run them. The
// worker is joined before the main thread looks at the results, so the shared variables need no
// lock. Nothing may run before events are processed; after that, calls run in the order they were
// queued, unless their queue has been destroyed meanwhile.
TEST(LayerThreadQueue, CallsFromAnotherThreadRunOnTheMainThreadInOrder) {
  TThreadQueue queue;
  const std::thread::id main = std::this_thread::get_id();
  std::vector<int> ran;
  bool allOnMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      queue.Queue([&, i] {
        ran.push_back(i);
        allOnMain = allOnMain && std::this_thread::get_id() == main;
      });
  });
  worker.join();
  EXPECT_TRUE(ran.empty()) << "a queued call ran before the message loop did";
  QApplication::processEvents();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_TRUE(allOnMain);
}

TEST(LayerThreadQueue, CallsWaitingWhenTheQueueGoesNeverRun) {
  bool ran = false;
  {
    TThreadQueue queue;
    // Joining makes sure the call is already queued when the queue is destroyed at the end of the
    // block.
    std::thread([&] { queue.Queue([&] { ran = true; }); }).join();
  }
  QApplication::processEvents();
  EXPECT_FALSE(ran);
}

TEST(LayerThreadQueue, AnErrorInACallIsReportedLikeAnyHandlersAndTheNextCallsRun) {
  std::vector<std::string> boxes;
  const TMessageBoxHook previous = SetMessageBoxHook(
      [&](TMsgDlgType Type, const std::string&, const std::string& Text) {
        // Marks error boxes with a prefix, so the comparison below checks the kind of box along
        // with its text.
        boxes.push_back((Type == TMsgDlgType::mtError ? "error: " : "") + Text);
      });
  TThreadQueue queue;
  bool after = false;
  std::thread([&] {
    queue.Queue([] { throw std::runtime_error("broken"); });
    // Queued behind the call that throws, this one shows that the exception does not stop the
    // rest.
    queue.Queue([&] { after = true; });
  }).join();
  QApplication::processEvents();
  SetMessageBoxHook(previous);
  EXPECT_EQ(boxes, (std::vector<std::string>{"error: broken"}));
  EXPECT_TRUE(after);
}

}  // namespace
