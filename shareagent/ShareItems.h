#pragma once
// The items a share hands to a sharing service: the file first, then the
// optional text.
#include <QString>

#include <optional>

namespace shareagent {

struct ShareItems {
  QString filePath;             // the local path of the file's URL
  std::optional<QString> text;  // present even when empty, once given
};

// The reachability of a URL text: nullopt when it names a file that exists,
// else the description of why it cannot be reached. Only a "file:" URL with
// an empty host or "localhost" can be reachable; the text is parsed strictly.
std::optional<QString> unreachableReason(const QString& urlText, QString* filePath);

// The text argument with every double-quote character removed from its
// start and from its end; quotes inside stay.
QString withoutEnclosingQuotes(const QString& text);

}  // namespace shareagent
