/*
 * Swaps in a message handler that queues what the toolkit says, then puts the previous handler
 * back and replays the queue through it in order. Qt takes a plain function pointer, so the state
 * sits in file-level variables and one guard at a time can use it.
 */
#include "app/ToolkitStartGuard.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zendrik {

namespace {

struct HeldMessage {
  QtMsgType type;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
std::string failure;
std::vector<HeldMessage> held;

void HoldBack(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtFatalMsg) {
    // The queue is dropped here: _Exit runs no destructors, so nothing replays it.
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::_Exit(EXIT_FAILURE);
  }
  held.push_back({type, text});
}

}  // namespace

ToolkitStartGuard::ToolkitStartGuard(std::string failureLine) {
  failure = std::move(failureLine);
  previousHandler = qInstallMessageHandler(HoldBack);
}

ToolkitStartGuard::~ToolkitStartGuard() {
  // Restored before the replay, so that a message raised during it cannot grow the list being
  // walked.
  qInstallMessageHandler(previousHandler);
  const QMessageLogContext noContext;
  for (const HeldMessage& message : held) {
    if (previousHandler != nullptr) {
      previousHandler(message.type, noContext, message.text);
    } else {
      std::fprintf(stderr, "%s\n", qPrintable(message.text));
    }
  }
  held.clear();
}

}  // namespace zendrik
