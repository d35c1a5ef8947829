#include "platform/archive/ZipHandle.h"

namespace archive {

bool ZipHandle::close(std::string& error) {
  if (!zip_) return true;
  if (zip_close(zip_) == 0) {
    zip_ = nullptr;
    return true;
  }
  error = zipErrorText(zip_get_error(zip_));
  discard();
  return false;
}

void ZipHandle::discard() {
  if (zip_) zip_discard(zip_);
  zip_ = nullptr;
}

zip_t* openZip(const std::string& path, int flags, std::string& error) {
  int code = 0;
  zip_t* zip = zip_open(path.c_str(), flags, &code);
  if (!zip) error = zipErrorText(code);
  return zip;
}

std::string zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string zipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

}  // namespace archive
