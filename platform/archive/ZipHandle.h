#pragma once
// A libzip archive opened for the length of a scope, and the texts of
// libzip's errors.
#include <zip.h>

#include <string>

namespace archive {

class ZipHandle {
 public:
  ZipHandle() = default;
  explicit ZipHandle(zip_t* zip) : zip_(zip) {}
  ~ZipHandle() { discard(); }
  ZipHandle(const ZipHandle&) = delete;
  ZipHandle& operator=(const ZipHandle&) = delete;

  zip_t* get() const { return zip_; }
  explicit operator bool() const { return zip_ != nullptr; }
  // Writes the archive (zip_close); on failure the text of the error. The
  // handle is empty afterwards either way.
  bool close(std::string& error);
  // Drops the archive unwritten.
  void discard();

 private:
  zip_t* zip_ = nullptr;
};

// Opens an archive; nullptr with the reason in `error`.
zip_t* openZip(const std::string& path, int flags, std::string& error);

// The texts of an error code and of an error object.
std::string zipErrorText(int code);
std::string zipErrorText(zip_error_t* error);

}  // namespace archive
