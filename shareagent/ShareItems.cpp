/*
 * Checks that a URL text names an existing local file, and trims quotes from the text to send
 * along.
 */
#include "shareagent/ShareItems.h"

#include <QFileInfo>
#include <QUrl>

namespace shareagent {

namespace {

QString notAFileURL(const QString& urlText) {
  return QStringLiteral("The URL \u201c%1\u201d is not a file URL.").arg(urlText);
}

}  // namespace

std::optional<QString> unreachableReason(const QString& urlText, QString* filePath) {
  const QUrl url(urlText, QUrl::StrictMode);
  // QUrl keeps only ASCII schemes and gives them in lower case.
  if (!url.isValid() || url.scheme() != QLatin1String("file")) return notAFileURL(urlText);
  const QString host = url.host();
  if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
    return notAFileURL(urlText);
  // Decoded, because the file system needs the plain name: a%20b.txt in the URL becomes a b.txt.
  const QString path = url.path(QUrl::FullyDecoded);
  if (path.isEmpty() || !QFileInfo::exists(path)) {
    return QStringLiteral("The file \u201c%1\u201d couldn\u2019t be opened because there is no such file.")
        .arg(QFileInfo(path).fileName());
  }
  if (filePath) *filePath = path;
  return std::nullopt;
}

QString withoutEnclosingQuotes(const QString& text) {
  // The end never passes begin, so a text of quotes alone gives an empty text. For "a"b" begin
  // becomes 1 and end 4, which leaves a"b.
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char('"')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char('"')) --end;
  return text.mid(begin, end - begin);
}

}  // namespace shareagent
