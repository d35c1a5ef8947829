/*
 * Keeps one list for the whole process behind list(), which the functions here share, so an entry
 * stays until clearMessages is called.
 */
#include "graphics/printErrorMessages.h"

#include "platform/framework/SystemLog.h"

namespace printErrorMessages {

namespace {

std::vector<framework::String>& list() {
  // Made on the first call, so it exists even for a post during static initialisation.
  static std::vector<framework::String> entries;
  return entries;
}

}  // namespace

void postMessage(const framework::String& source, const framework::String& text) {
  framework::SystemLog::log(source.toUTF8() + " " + text.toUTF8());
  list().push_back(source + ":" + text);
}

void clearMessages() { list().clear(); }

bool hasMessages() { return !list().empty(); }

// This is the live list: a later post can invalidate iterators and element references.
const std::vector<framework::String>& messages() { return list(); }

std::string report() {
  std::string text = "Some errors occured while Printing.\n";
  for (const framework::String& entry : list()) text += entry.toUTF8() + "\n";
  return text;
}

}  // namespace printErrorMessages
