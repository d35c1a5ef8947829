/*
 * Sends each line to one process-wide sink, or to stderr and syslog while none is set. Capture
 * swaps in a sink that stores the lines and puts the previous one back when it goes.
 */
#include "platform/framework/SystemLog.h"

#include <syslog.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace framework::SystemLog {

namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

void writeOut(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
  // Passed as an argument, not as the format, so a "%" in the line is written as it is.
  syslog(LOG_NOTICE, "%s", line.c_str());
}

}  // namespace

void log(const std::string& line) {
  // The sink is copied under the lock and called outside it, so it may itself call log or setSink
  // without a deadlock.
  Sink sink;
  {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sink = currentSink();
  }
  if (sink)
    sink(line);
  else
    writeOut(line);
}

Sink setSink(Sink sink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  Sink previous = std::move(currentSink());
  currentSink() = std::move(sink);
  return previous;
}

Capture::Capture() {
  previous_ = setSink([this](const std::string& line) { lines_.push_back(line); });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::contains(const std::string& fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

int Capture::count(const std::string& line) const { return int(std::count(lines_.begin(), lines_.end(), line)); }

}  // namespace framework::SystemLog
