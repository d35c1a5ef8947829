/*
 * Hands libzip a file's bytes on demand through one callback that serves each command from a
 * shared heap state. Opening checks the file against the earlier stat data, reads count down the
 * promised size, and closing drops the descriptor. The state belongs to libzip once the source
 * exists and is deleted by the free command.
 */
#include "platform/archive/FileSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace archive {

namespace {

struct FileState {
  std::string path;
  struct stat info {};
  ArchiveResult* result = nullptr;
  int fd = -1;
  zip_uint64_t remaining = 0;
  zip_error_t error;
};

// Reports twice: the zip error is what libzip asks for later through ZIP_SOURCE_ERROR, the problem
// line is for the caller. The -1 is the callback's failure value.
zip_int64_t fail(FileState& s, int zipCode, int systemError, const std::string& reason) {
  zip_error_set(&s.error, zipCode, systemError);
  s.result->add(s.path, reason);
  return -1;
}

zip_int64_t openFile(FileState& s) {
  s.fd = ::open(s.path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (s.fd < 0) return fail(s, ZIP_ER_OPEN, errno, std::strerror(errno));
  struct stat now {};
  // The check uses the open descriptor and not the path, so the file examined is the one that will
  // be read.
  if (::fstat(s.fd, &now) != 0 || !S_ISREG(now.st_mode) || now.st_size != s.info.st_size) {
    ::close(s.fd);
    s.fd = -1;
    return fail(s, ZIP_ER_OPEN, 0, "the file changed while it was archived");
  }
  s.remaining = zip_uint64_t(s.info.st_size);
  return 0;
}

zip_int64_t readFile(FileState& s, void* data, zip_uint64_t length) {
  // A file that grows from 100 to 150 bytes after opening still delivers 100. Once nothing remains
  // the length becomes 0 and the returned 0 tells libzip that the data has ended.
  if (length > s.remaining) length = s.remaining;
  size_t done = 0;
  while (done < length) {
    ssize_t n = ::read(s.fd, static_cast<char*>(data) + done, size_t(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(s, ZIP_ER_READ, errno, std::strerror(errno));
    // The end came before the promised size, so the file has shrunk since it was opened.
    if (n == 0) return fail(s, ZIP_ER_READ, 0, "the file changed while it was archived");
    done += size_t(n);
  }
  s.remaining -= done;
  return zip_int64_t(done);
}

zip_int64_t statFile(FileState& s, void* data, zip_uint64_t length) {
  if (length < sizeof(zip_stat_t)) {
    zip_error_set(&s.error, ZIP_ER_INVAL, 0);
    return -1;
  }
  auto* st = static_cast<zip_stat_t*>(data);
  zip_stat_init(st);
  // Answered from the stored data, so it works before the file is opened and agrees with the size
  // that is read.
  st->size = zip_uint64_t(s.info.st_size);
  st->mtime = s.info.st_mtime;
  st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
  return sizeof(zip_stat_t);
}

zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& s = *static_cast<FileState*>(state);
  switch (command) {
    case ZIP_SOURCE_OPEN: return openFile(s);
    case ZIP_SOURCE_READ: return readFile(s, data, length);
    case ZIP_SOURCE_CLOSE:
      if (s.fd >= 0) ::close(s.fd);
      s.fd = -1;
      return 0;
    case ZIP_SOURCE_STAT: return statFile(s, data, length);
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&s.error, data, length);
    case ZIP_SOURCE_FREE:
      // Closes a descriptor that is still open when the source is freed without a close command.
      if (s.fd >= 0) ::close(s.fd);
      zip_error_fini(&s.error);
      delete &s;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&s.error, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

}  // namespace

zip_source_t* fileSource(zip_t* zip, const std::string& path, const struct stat& info, ArchiveResult& result) {
  auto* state = new FileState();
  state->path = path;
  state->info = info;
  state->result = &result;
  zip_error_init(&state->error);
  zip_source_t* source = zip_source_function(zip, callback, state);
  // Without a source no free command will come, so the state is released here.
  if (!source) {
    zip_error_fini(&state->error);
    delete state;
  }
  return source;
}

}  // namespace archive
