#pragma once
// The caption files beside library images: plain text, one "key:value"
// entry a line (the key is the text before the first ":", the value all
// after it, blanks kept; a line without ":" has an empty value). UTF-8,
// with or without a byte-order mark; a file that is no valid UTF-8 is read
// as Mac Roman. LF, CRLF and CR each end a line.
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace imageManagement {

// The value of the last "caption" entry (key compared ignoring case) of the
// text; "" when there is none.
framework::String captionFromText(const std::string& bytes);
// The caption of the file; "" when it is missing or cannot be read.
framework::String readArtworkCaption(const framework::FolderItemPtr& file);

}  // namespace imageManagement
