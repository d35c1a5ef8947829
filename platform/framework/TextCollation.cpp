/*
 * Compares UTF-8 names through a case-insensitive QCollator, either directly or by sort keys made
 * in advance. Both ways use the same per-thread collator, so they follow the same rules while the
 * locale stays the same.
 */
#include "platform/framework/TextCollation.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

#include "platform/framework/LocaleKeyed.h"

namespace framework {

namespace {

QCollator caseInsensitiveCollator(const QLocale& locale) {
  QCollator c(locale);
  c.setCaseSensitivity(Qt::CaseInsensitive);
  return c;
}

// A collator of the current default locale.
const QCollator& collator() {
  // One for each thread, so no collator is shared between threads.
  thread_local LocaleKeyed<QCollator> kept(caseInsensitiveCollator);
  return kept.current();
}

QString fromUTF8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

int compareTextIgnoringCase(const std::string& a, const std::string& b) {
  return collator().compare(fromUTF8(a), fromUTF8(b));
}

std::string collationLocaleName() { return QLocale().bcp47Name().toStdString(); }

// Defined here to keep Qt out of the header; copies of a CollationKey share one unchanging Data.
struct CollationKey::Data {
  QCollatorSortKey key;
};

CollationKey::CollationKey(const std::string& text)
    : data_(std::make_shared<const Data>(Data{collator().sortKey(fromUTF8(text))})) {}

int CollationKey::compare(const CollationKey& other) const { return data_->key.compare(other.data_->key); }

}  // namespace framework
