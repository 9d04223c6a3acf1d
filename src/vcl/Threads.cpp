/*
 * Posts each procedure as a queued call to FReceiver, whose thread runs it through CallGuarded.
 */
#include "Threads.h"

#include "SysUtils.h"

#include <QMetaObject>
#include <QObject>

TThreadQueue::TThreadQueue() : FReceiver(std::make_unique<QObject>()) {}

TThreadQueue::~TThreadQueue() = default;

void TThreadQueue::Queue(TThreadProcedure Proc) {
  QMetaObject::invokeMethod(
      FReceiver.get(), [Proc = std::move(Proc)] { CallGuarded(Proc); }, Qt::QueuedConnection);
}
