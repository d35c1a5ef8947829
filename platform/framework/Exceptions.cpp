/*
 * Records the call stack as readable text while an exception is being constructed: backtrace gives
 * the addresses, backtrace_symbols their text, and demangleFrame rewrites the C++ symbol inside
 * each one.
 */
#include "platform/framework/Exceptions.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <cstring>

namespace framework {

namespace {

// "binary(mangled+0x12) [0x...]" → "binary(demangled+0x12) [0x...]".
std::string demangleFrame(const char* frame) {
  std::string text(frame);
  size_t open = text.find('(');
  size_t plus = text.find('+', open == std::string::npos ? 0 : open);
  // A frame without a symbol, such as "app(+0x12) [0x...]", has the plus right after the bracket
  // and is returned as it is.
  if (open == std::string::npos || plus == std::string::npos || plus <= open + 1) return text;
  std::string mangled = text.substr(open + 1, plus - open - 1);
  int status = 0;
  char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  if (status != 0 || !name) return text;
  std::string result = text.substr(0, open + 1) + name + text.substr(plus);
  std::free(name);
  return result;
}

}  // namespace

std::vector<std::string> captureStack(int skip) {
  void* frames[64];
  int n = backtrace(frames, 64);
  std::vector<std::string> result;
  char** symbols = backtrace_symbols(frames, n);
  if (!symbols) return result;
  // Frame 0 is captureStack itself. The RuntimeException constructor passes 1, so its loop starts
  // at 2 and its own frame is dropped too.
  for (int i = 1 + skip; i < n; ++i) result.push_back(demangleFrame(symbols[i]));
  std::free(symbols);
  return result;
}

RuntimeException::RuntimeException(std::string message, int32_t errorNumber)
    : message_(std::move(message)), errorNumber_(errorNumber), stack_(captureStack(1)) {}

}  // namespace framework
