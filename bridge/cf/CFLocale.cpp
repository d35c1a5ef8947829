/*
 * Reads settings of a Core Foundation locale through the wrapper's Handle. getValue is the general
 * lookup by constant name; isMetric and decimalSeperator build on it but treat a missing value
 * differently: the first raises, the second gives an empty text. Identifier asks the locale
 * directly. References from Get calls are borrowed and those from Copy calls are owned, and the
 * retain flags follow that.
 */
#include "bridge/cf/CFLocale.h"

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFLocale.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFLocaleRef localeRef(cf::CFTypeRef ref, const char* operation) {
  auto* locale = cf::cf_cast<cf::LocaleObject>(ref);
  if (!locale) throw framework::TypeMismatchException(std::string(operation) + ": the object is no locale");
  return locale;
}

}  // namespace

framework::String CFLocale::languageName() const { return framework::String(); }

CFTypePtr CFLocale::getValue(const framework::String& constantName) const {
  cf::CFLocaleRef locale = localeRef(requireHandle("CFLocale.getValue"), "CFLocale.getValue");
  CFStringPtr key = CoreFoundation::k(constantName);
  auto* keyString = cf::cf_cast<cf::StringObject>(key->Handle());
  if (!keyString) return nullptr;
  // CFLocaleGetValue only lends its result, so the new wrapper must retain it; otherwise its
  // destructor would release a reference it never had.
  return CFType::CreateCorrectWrapper(cf::CFLocaleGetValue(locale, keyString), true);
}

framework::String CFLocale::countryName() const { return framework::String(); }

framework::String CFLocale::Identifier() const {
  cf::CFLocaleRef locale = localeRef(requireHandle("CFLocale.Identifier"), "CFLocale.Identifier");
  return CFString::TextOf(cf::CFLocaleGetIdentifier(locale));
}

bool CFLocale::isMetric() const {
  CFTypePtr value = getValue("kCFLocaleUsesMetricSystem");
  if (!value) throw framework::NilObjectException("CFLocale.isMetric: the locale has no metric value");
  auto boolean = std::dynamic_pointer_cast<CFBoolean>(value);
  if (!boolean) throw framework::TypeMismatchException("CFLocale.isMetric: the metric value is no Boolean");
  return boolean->BooleanValue();
}

framework::String CFLocale::decimalSeperator() const {
  CFTypePtr value = getValue("kCFLocaleDecimalSeparator");
  return value ? CFString::TextOf(value->Handle()) : framework::String();
}

std::shared_ptr<CFLocale> CFLocale::currentUser() {
  // The Copy call already hands over a reference; retaining here would leak it.
  return std::make_shared<CFLocale>(cf::CFLocaleCopyCurrent(), false);
}
