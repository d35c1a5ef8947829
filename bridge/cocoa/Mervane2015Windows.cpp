/*
 * Passes window settings on to the native window and shows alerts within a window. MsgBoxWithin
 * splits one text into message and explanation and picks the icon from the flags. The functions
 * that take a window check it for nil before doing anything else.
 */
#include "bridge/cocoa/Mervane2015Windows.h"

#include <string>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Resources.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

constexpr int32_t kCautionFlags = 16 | 32;
constexpr int32_t kInformationIcon = 0;
constexpr int32_t kCautionIcon = 1;

// Returns the window so that a caller can go on to its handle in the same expression.
framework::ui::Window* checked(framework::ui::Window* window, const char* method) {
  if (!window) throw framework::NilObjectException(std::string("Mervane2015.") + method + " the window is nil");
  return window;
}

}  // namespace

void Opaque(framework::ui::Window* window, bool opaque) {
  native::guardedSend(checked(window, "Opaque")->handle(), "setOpaque:", {opaque});
}

void movable(framework::ui::Window* window, bool movable) {
  native::guardedSend(checked(window, "movable")->handle(), "setMovable:", {movable});
}

framework::String alertMessage(const framework::String& text) {
  const std::string utf8 = text.toUTF8();
  const size_t end = utf8.find(kEndOfLine);
  return end == std::string::npos ? framework::String(utf8) : framework::String(utf8.substr(0, end));
}

framework::String alertExplanation(const framework::String& text) {
  const std::string utf8 = text.toUTF8();
  const size_t end = utf8.find(kEndOfLine);
  if (end == std::string::npos) return framework::String();
  // "Disk full", "Free some space" and "Try again" on three lines give the first as message and
  // the other two, with the break between them, as explanation.
  return framework::String(utf8.substr(end + std::string(kEndOfLine).size()));
}

// Comparing with the whole mask requires both bits: 48 and 49 give true, 16 or 32 alone false.
bool alertIsCaution(int32_t flags) { return (flags & kCautionFlags) == kCautionFlags; }

void MsgBoxWithin(framework::ui::Window* window, const framework::String& text, int32_t flags) {
  // Called for its exception alone, before the text is split or a dialog appears.
  checked(window, "MsgBoxWithin");
  framework::ui::MessageDialogWithin(window, framework::programFileName(), alertMessage(text).toUTF8(),
                                     alertExplanation(text).toUTF8(),
                                     alertIsCaution(flags) ? kCautionIcon : kInformationIcon);
}

}  // namespace Mervane2015
