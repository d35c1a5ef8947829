#pragma once
// The framework's text output stream, opened to append: every write goes
// to the end of the file (O_APPEND), so that entries of a log follow one
// another and nothing already in the file is changed. Failures raise
// IOException carrying the errno and the system's text for it.
#include <string>

#include "platform/framework/FolderItem.h"

namespace framework {

class TextOutputStream {
 public:
  // Opens the file for appending, making it (mode 0644 less the umask)
  // when missing. A nil item raises NilObjectException, a folder or a file
  // that cannot be opened IOException.
  static TextOutputStream append(const FolderItemPtr& file);

  TextOutputStream(TextOutputStream&& other) noexcept;
  TextOutputStream& operator=(TextOutputStream&&) = delete;
  TextOutputStream(const TextOutputStream&) = delete;
  TextOutputStream& operator=(const TextOutputStream&) = delete;
  // Closes the file when still open, without reporting a failure.
  ~TextOutputStream();

  // Writes the bytes (UTF-8 text) whole; IOException when they cannot be.
  void write(const std::string& bytes);
  // Writes the text and the line ending "\n".
  void writeLine(const std::string& text) { write(text + "\n"); }
  // Closes the file; IOException when closing reports a failure.
  void close();

 private:
  explicit TextOutputStream(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

}  // namespace framework
