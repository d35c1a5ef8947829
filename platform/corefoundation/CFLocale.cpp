#include "platform/corefoundation/CFLocale.h"

#include <cstdlib>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/ConstantTable.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

const LocaleObject& checked(CFLocaleRef locale, const char* function) {
  if (!locale) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL locale");
  return *locale;
}

// The locale that decides measurements, as the C library picks it.
QLocale measurementLocale() {
  for (const char* variable : {"LC_ALL", "LC_MEASUREMENT", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return QLocale(QString::fromLocal8Bit(value).section('.', 0, 0).section('@', 0, 0));
  }
  return QLocale::system();
}

bool keyIs(CFStringRef key, const char* constantName) {
  CFTypeRef constant = constantValue(constantName);
  return constant && CFEqual(key, constant);
}

}  // namespace

LocaleObject::LocaleObject(QLocale locale, bool usesMetricSystem)
    : CFObject(&cfTypeClass(), kCFLocaleTypeID),
      locale_(std::move(locale)),
      metric_(usesMetricSystem),
      identifier_(CFStringCreateWithUTF8(locale_.name().toStdString())) {
  if (!identifier_) identifier_ = CFStringCreateWithUTF8("");
}

LocaleObject::~LocaleObject() { CFRelease(identifier_); }

std::string LocaleObject::description() const { return CFObject::description() + " '" + identifier_->utf8() + "'"; }

CFTypeID CFLocaleGetTypeID() { return kCFLocaleTypeID; }

CFLocaleRef CFLocaleCopyCurrent() {
  bool metric = measurementLocale().measurementSystem() != QLocale::ImperialUSSystem;
  return new LocaleObject(QLocale::system(), metric);
}

CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale) { return checked(locale, "CFLocaleGetIdentifier").identifier(); }

CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key) {
  const LocaleObject& l = checked(locale, "CFLocaleGetValue");
  if (!key) raiseNativeException(kNSInvalidArgumentException, "CFLocaleGetValue: NULL key");
  if (keyIs(key, "kCFLocaleUsesMetricSystem")) return l.usesMetricSystem() ? kCFBooleanTrue() : kCFBooleanFalse();
  if (keyIs(key, "kCFLocaleIdentifier")) return l.identifier();
  if (keyIs(key, "kCFLocaleDecimalSeparator"))
    return CFStringMakeConstant(l.locale().decimalPoint().toStdString().c_str());
  return nullptr;
}

}  // namespace corefoundation
