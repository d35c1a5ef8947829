#include "bridge/cocoa/Mervane2015Paths.h"

#include <QDir>
#include <QString>

namespace Mervane2015 {

namespace {

const QString kSeparator = QStringLiteral(" \u2023 ");

QString qtext(const framework::String& text) { return QString::fromStdString(text.toUTF8()); }

}  // namespace

framework::String shortpath(const framework::String& path) {
  const QString p = qtext(path);
  QString home = QDir::homePath();
  while (home.size() > 1 && home.endsWith('/')) home.chop(1);
  if (home.size() <= 1) return p.toStdString();  // no home, or the root: nothing to shorten
  bool atHome = p.startsWith(home, Qt::CaseInsensitive) && (p.size() == home.size() || p.at(home.size()) == '/');
  return atHome ? (QStringLiteral("~") + p.mid(home.size())).toStdString() : p.toStdString();
}

framework::String prettyPath(const framework::String& path) {
  QString p = qtext(shortpath(path));
  if (!p.contains('/')) {
    if (p.endsWith(':')) p.chop(1);
    p.replace(':', '/');
  }
  if (p.startsWith('/')) p.remove(0, 1);
  p.replace('/', kSeparator);
  return p.toStdString();
}

}  // namespace Mervane2015
