#pragma once
// The one opener of addresses: hands a URL to the desktop
// (QDesktopServices::openUrl), which opens it with the default
// application for its scheme; a refused address is logged. Opening files
// through the workspace stays on xdg-open.
//
// Tests install an AddressOpenRecorder, which takes the addresses instead.
#include <functional>
#include <string>
#include <vector>

namespace native {

// False when the desktop refused the address (no handler for its scheme).
bool openAddress(const std::string& url);

class AddressOpenRecorder {
 public:
  AddressOpenRecorder();
  ~AddressOpenRecorder();
  AddressOpenRecorder(const AddressOpenRecorder&) = delete;
  AddressOpenRecorder& operator=(const AddressOpenRecorder&) = delete;

  const std::vector<std::string>& addresses() const { return addresses_; }

 private:
  std::vector<std::string> addresses_;
  std::function<bool(const std::string&)> previous_;
};

// NSApplication's -showHelp: (the help pages, resources/help/index.html,
// in the default browser).
void registerHelpMessage();
// NSWorkspace's -openURL: (false for a nil or refused address).
void registerOpenURLMessage();

}  // namespace native
