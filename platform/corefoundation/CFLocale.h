#pragma once
// Core Foundation locales, over QLocale. Toll-free: a locale is the NSLocale
// that Cocoa code messages.
#include <QLocale>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

class LocaleObject : public CFObject {
 public:
  // The identifier is the locale's own name unless one is given.
  LocaleObject(QLocale locale, bool usesMetricSystem);
  LocaleObject(QLocale locale, bool usesMetricSystem, const std::string& identifier);
  ~LocaleObject() override;
  const QLocale& locale() const { return locale_; }
  bool usesMetricSystem() const { return metric_; }
  CFStringRef identifier() const { return identifier_; }
  std::string description() const override;

 private:
  QLocale locale_;
  bool metric_;
  CFStringRef identifier_;
};
using CFLocaleRef = LocaleObject*;

CFTypeID CFLocaleGetTypeID();
// The user's locale (framework::currentLocale()). Whether it uses the
// metric system follows framework::usesMetricMeasures: the measurement
// locale of the environment (LC_ALL, then LC_MEASUREMENT, then LANG), read
// at every call; only the United States' customary system counts as not
// metric.
CFLocaleRef CFLocaleCopyCurrent();
// A locale of the identifier ("de_DE", "en", "pt-BR"); an empty or NULL
// identifier gives the root locale (identifier "").
CFLocaleRef CFLocaleCreate(CFAllocatorRef alloc, CFStringRef identifier);
// Borrowed: "de_DE" ...
CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale);
// The display name of a property value, in English whatever the display
// locale: for kCFLocaleIdentifier, the language name and, in brackets, the
// script and the territory named in the identifier ("de_DE" gives "German
// (Germany)", "fr" gives "French"). NULL for another key, an identifier
// whose language is unknown and the C or POSIX locale. Owned by the caller.
CFStringRef CFLocaleCopyDisplayNameForPropertyValue(CFLocaleRef displayLocale, CFStringRef key, CFStringRef value);
// Borrowed. Keys: kCFLocaleUsesMetricSystem (a CFBoolean),
// kCFLocaleIdentifier and kCFLocaleDecimalSeparator (strings); NULL for any
// other key.
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key);

}  // namespace corefoundation
