#include "images/artworkCaption.h"

#include "platform/framework/TextEncoding.h"

namespace imageManagement {

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

// The text as UTF-8: a leading byte-order mark dropped, Mac Roman when the
// bytes are no valid UTF-8.
std::string decodedText(const std::string& bytes) {
  if (bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
    const std::string rest = bytes.substr(kByteOrderMark.size());
    if (framework::isValidUTF8(rest)) return rest;
  }
  if (framework::isValidUTF8(bytes)) return bytes;
  return framework::String::fromBytes(bytes, framework::TextEncoding::MacRoman).toUTF8();
}

}  // namespace

framework::String captionFromText(const std::string& bytes) {
  const std::string text = decodedText(bytes);
  framework::String caption;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t colon = line.find(':');
    if (framework::String(line.substr(0, colon)) == "caption")
      caption = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return caption;
}

framework::String readArtworkCaption(const framework::FolderItemPtr& file) {
  std::string bytes;
  // A caption is a few lines; a larger file is no caption.
  constexpr size_t kLargestCaptionFile = size_t(1) << 20;
  if (!file || !file->readContents(bytes, kLargestCaptionFile)) return framework::String();
  return captionFromText(bytes);
}

}  // namespace imageManagement
