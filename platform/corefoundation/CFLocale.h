#pragma once
// Core Foundation locales, over QLocale.
#include <QLocale>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

class LocaleObject : public CFObject {
 public:
  LocaleObject(QLocale locale, bool usesMetricSystem);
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
// The user's locale (QLocale::system()). Whether it uses the metric system
// follows the measurement locale of the environment (LC_ALL, then
// LC_MEASUREMENT, then LANG), read at every call; only the United States'
// customary system counts as not metric.
CFLocaleRef CFLocaleCopyCurrent();
// Borrowed: "de_DE" ...
CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale);
// Borrowed. Keys: kCFLocaleUsesMetricSystem (a CFBoolean),
// kCFLocaleIdentifier and kCFLocaleDecimalSeparator (strings); NULL for any
// other key.
CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key);

}  // namespace corefoundation
