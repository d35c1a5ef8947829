#pragma once
// The system log. Every diagnostic of the program goes through log(); by
// default it is written to stderr and syslog. Tests install a capture sink.
#include <functional>
#include <string>
#include <vector>

namespace framework {

namespace SystemLog {

using Sink = std::function<void(const std::string& line)>;

// Writes one diagnostic line. By convention it starts with the qualified
// name of the method that writes it.
void log(const std::string& line);

// Replaces the sink; an empty function restores stderr and syslog.
// Returns the previous sink.
Sink setSink(Sink sink);

// Collects every line logged while it lives, instead of writing them out.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& fragment) const;
  // How many lines equal `line` exactly.
  int count(const std::string& line) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace SystemLog

}  // namespace framework
