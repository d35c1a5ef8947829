#pragma once
// The framework's clipboard object over the system clipboard: made open,
// it answers what the clipboard holds at the moment of asking. Main thread
// only, under an interface application.
#include <string>

namespace framework::ui {

class Clipboard {
 public:
  Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard() { Close(); }

  // Raw data stored under the type name (taken verbatim as the data's
  // format name) is on the clipboard.
  bool RawDataAvailable(const std::string& format) const;
  // The clipboard holds text that is not empty.
  bool TextAvailable() const;
  // The clipboard holds a picture.
  bool PictureAvailable() const;
  // Ends the use; later questions answer false.
  void Close() { closed_ = true; }

 private:
  bool closed_ = false;
};

}  // namespace framework::ui
