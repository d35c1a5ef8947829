// The texts of the error reporter: durations, the application and system
// blocks, the report and feedback texts, the log entry, the mail address
// and the title tag. Every figure is written in the fixed number form (","
// groups whatever the locale), since support reads the reports.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/framework/NumberFormat.h"
#include "platform/framework/String.h"
#include "services/errorReporter2014r2.h"

namespace {

using framework::NumberFormat;

constexpr const char* kEOL = "\n";
constexpr double kBytesPerMegabyte = 1048576.0;

std::string plural(int64_t count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// A whole number of seconds without a decimal point, else one decimal.
std::string secondsFigure(double seconds) {
  if (seconds == std::floor(seconds)) return NumberFormat::formatFixed(seconds, "0");
  return NumberFormat::formatFixed(seconds, "0.0");
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += kEOL;
    text += lines[i];
  }
  return text;
}

}  // namespace

std::string errorReporter2014r2::secondsToTime(double seconds, bool spelledOut) {
  double s = seconds;
  int64_t m = 0;
  int64_t h = 0;
  int64_t d = 0;
  if (s > 59) {
    m = int64_t(s / 60);
    s -= double(m) * 60;
  }
  if (m > 59) {
    h = m / 60;
    m -= h * 60;
  }
  if (h > 23) {
    d = h / 24;
    h -= d * 24;
  }
  if (!spelledOut) {
    auto two = [](double value) { return NumberFormat::formatFixed(value, "00"); };
    std::string text = d > 0 ? two(double(d)) + ":" : std::string();
    return text + two(double(h)) + ":" + two(double(m)) + ":" + two(s);
  }
  std::vector<std::string> parts;
  if (d > 0) parts.push_back(plural(d, "day"));
  if (h > 0) parts.push_back(plural(h, "hour"));
  if (m > 0) parts.push_back(plural(m, "minute"));
  const std::string secondsPart = secondsFigure(s) + (s == 1.0 ? " second" : " seconds");
  if (parts.empty()) return secondsPart;
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text + " and " + secondsPart;
}

std::string errorReporter2014r2::versionText(const framework::ApplicationVersion& version) {
  if (!version.shortVersion.empty())
    return version.shortVersion + " (" + NumberFormat::formatFixed(version.majorVersion, "0") + ")";
  using std::to_string;
  return to_string(version.majorVersion) + "." + to_string(version.minorVersion) + "." + to_string(version.bugVersion) +
         "." + to_string(version.stageCode) + "." + to_string(version.nonReleaseVersion);
}

std::string errorReporter2014r2::memoryInUseText(uint64_t allocatedBytes, int64_t liveObjects) {
  return NumberFormat::formatFixed(double(allocatedBytes) / kBytesPerMegabyte, "###,###,###,###") + " MB (" +
         NumberFormat::formatFixed(double(liveObjects), "###,###,###,###,###") + " obj)";
}

std::string errorReporter2014r2::physicalMemoryText(uint64_t bytes) {
  const uint64_t megabytes = bytes / 1048576u;
  if (megabytes > 1024) return NumberFormat::formatFixed(double(megabytes) / 1024.0, "###,###,###,###") + "GB";
  return NumberFormat::formatFixed(double(megabytes), "#,###") + " MB";
}

std::string errorReporter2014r2::applicationBlock(const applicationFacts& facts) {
  return "Version: " + versionText(facts.version) + ", " + facts.uptime + ", " +
         memoryInUseText(facts.allocatedBytes, facts.liveObjects) + ", " + facts.architecture + ", " + facts.signature;
}

std::string errorReporter2014r2::systemBlock(const std::string& systemDescription, uint64_t physicalMemory,
                                             const std::string& timeZoneName, const std::string& localeName) {
  return joined({"Linux " + systemDescription, "Memory " + physicalMemoryText(physicalMemory),
                 "Location " + timeZoneName + ", " + localeName});
}

std::string errorReporter2014r2::uptimeText(const framework::DatePtr& started,
                                            const std::function<framework::DatePtr()>& now) {
  if (!started) return {};
  try {
    const framework::DatePtr current = now ? now() : framework::Date::now();
    if (!current) throw framework::NilObjectException("errorReporter2014r2.uptimeText no current date");
    return secondsToTime(current->unixSeconds() - started->unixSeconds(), false);
  } catch (...) {
    return "Unable to calculate";
  }
}

std::string errorReporter2014r2::reportText(const std::string& applicationInformation, const std::string& breadcrumb,
                                            int32_t errorNumber, const std::string& message,
                                            const std::vector<std::string>& stack, const std::string& extra,
                                            const std::string& systemInformation) {
  std::string text = applicationInformation + kEOL;
  if (!breadcrumb.empty()) text += breadcrumb + kEOL;
  text += std::to_string(errorNumber) + " " + message + kEOL;
  text += joined(stack);
  text += std::string(kEOL) + kEOL;
  if (!extra.empty()) text += extra + kEOL + kEOL;
  return text + systemInformation;
}

std::string errorReporter2014r2::feedbackText(const std::string& applicationInformation, const std::string& breadcrumb,
                                              const std::string& extra, const std::string& systemInformation) {
  std::string text = applicationInformation + kEOL;
  if (!breadcrumb.empty()) text += breadcrumb + kEOL;
  if (!extra.empty()) text += extra + kEOL + kEOL;
  return text + systemInformation;
}

std::string errorReporter2014r2::logEntry(const framework::Date& written, const std::string& title,
                                          const std::string& report) {
  const std::string slashes(58, '/');
  const auto hours = int64_t(std::trunc(written.gmtOffset()));
  const std::string offset = (hours < 0 ? "-" : "+") + std::to_string(std::llabs(hours));
  return slashes + kEOL + "/// Error Report written @ " + written.sqlDateTime() + " (" + offset + ")" + kEOL + slashes +
         kEOL + kEOL + title + kEOL + report + kEOL + kEOL;
}

std::string errorReporter2014r2::mailURL(const std::string& address, const std::string& title,
                                         const std::string& body) {
  return "mailto:" + address + "?Subject=" + framework::EncodeURLComponent(title) +
         "&body=" + framework::EncodeURLComponent(std::string(kEOL) + body);
}

std::string errorReporter2014r2::titleTag(int32_t ticks) {
  std::string codes;
  for (const char c : std::to_string(ticks)) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
    codes += hex;
  }
  return codes.substr(0, 8);
}

std::string errorReporter2014r2::codeSignature() { return kNotCodeSigned("en"); }
