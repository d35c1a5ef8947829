#pragma once
// Reading a file whole, bounded.
#include <cstddef>
#include <string>

namespace framework {

// Reads the whole regular file at `path` into `bytes`. The file is opened
// without blocking, so a named pipe in its place is refused at once rather
// than waiting for a writer. False, with `bytes` empty and `why` (when
// given) saying the reason, when the file cannot be opened, is not a
// regular file (a folder, pipe, device or socket), holds more than `limit`
// bytes, changes length while it is read, or a read fails.
bool readWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string* why = nullptr);

}  // namespace framework
