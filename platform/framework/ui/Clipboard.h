#pragma once
// The framework's clipboard object over the system clipboard: made open,
// it answers what the clipboard holds at the moment of asking, and
// collects data added to it, which Close publishes as the clipboard's new
// contents (replacing all it held). Main thread only, under an interface
// application. On X11 published data lasts while the program runs, unless
// a clipboard manager takes it over.
#include <memory>
#include <string>

class QMimeData;

namespace framework::ui {

class Clipboard {
 public:
  Clipboard();
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;
  ~Clipboard();

  // Raw data stored under the type name (taken verbatim as the data's
  // format name) is on the clipboard.
  bool RawDataAvailable(const std::string& format) const;
  // The raw data of that type name; "" when there is none or after Close.
  std::string RawData(const std::string& format) const;
  // The clipboard holds text that is not empty.
  bool TextAvailable() const;
  // The clipboard's plain text; "" when none or after Close.
  std::string Text() const;
  // The clipboard holds a picture.
  bool PictureAvailable() const;
  // Adds the bytes under the type name (verbatim) to what Close publishes.
  // Ignored after Close.
  void AddRawData(const std::string& format, const std::string& bytes);
  // Ends the use: data added since opening becomes the clipboard's
  // contents; later questions answer false. A second Close does nothing.
  void Close();

 private:
  bool closed_ = false;
  std::unique_ptr<QMimeData> pending_;
};

}  // namespace framework::ui
