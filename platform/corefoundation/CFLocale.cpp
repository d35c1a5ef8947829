/*
 * Pairs a QLocale with a metric flag and an identifier string, all set at construction, and
 * answers property queries from them. The flag comes from framework::usesMetricMeasures for the
 * current locale and from the QLocale's own data for one made by identifier. Display names are
 * worked out from the identifier text alone, so the display locale has no influence on them.
 */
#include "platform/corefoundation/CFLocale.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/ConstantTable.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/framework/CurrentLocale.h"

namespace corefoundation {

namespace {

const LocaleObject& checked(CFLocaleRef locale, const char* function) {
  if (!locale) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL locale");
  return *locale;
}

// Compares by content, so a key string the caller built itself matches too. A name that the
// constant table lacks matches nothing.
bool keyIs(CFStringRef key, const char* constantName) {
  CFTypeRef constant = constantValue(constantName);
  return constant && CFEqual(key, constant);
}

// The English name of a locale identifier: language, then the script and
// territory named in it.
std::string englishDisplayName(const std::string& identifier) {
  const QStringList parts = QString::fromStdString(identifier).split(QRegularExpression("[-_]"));
  // Splitting an empty string still yields one empty part, so the first part is tested as well as
  // the list.
  if (parts.isEmpty() || parts.front().isEmpty()) return {};
  const QLocale::Language language = QLocale::codeToLanguage(parts.front());
  if (language == QLocale::AnyLanguage || language == QLocale::C) return {};
  QStringList details;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString& part = parts[i];
    // The length of a part decides its kind: four letters are a script, two or three a territory,
    // and other lengths are skipped. "sr_Cyrl_RS" thus gives "Serbian (Cyrillic, Serbia)". Codes
    // that Qt does not know are left out of the brackets.
    if (part.size() == 4) {
      const QLocale::Script script = QLocale::codeToScript(part);
      if (script != QLocale::AnyScript) details << QLocale::scriptToString(script);
    } else if (part.size() == 2 || part.size() == 3) {
      const QLocale::Territory territory = QLocale::codeToTerritory(part);
      if (territory != QLocale::AnyTerritory) details << QLocale::territoryToString(territory);
    }
  }
  QString name = QLocale::languageToString(language);
  if (!details.isEmpty()) name += " (" + details.join(", ") + ")";
  return name.toStdString();
}

}  // namespace

// Passes a copy of the locale, not a move: name() reads it in the same argument list, whose
// evaluation order is unspecified.
LocaleObject::LocaleObject(QLocale locale, bool usesMetricSystem)
    : LocaleObject(locale, usesMetricSystem, locale.name().toStdString()) {}

LocaleObject::LocaleObject(QLocale locale, bool usesMetricSystem, const std::string& identifier)
    : CFObject(&localeClass(), kCFLocaleTypeID),
      locale_(std::move(locale)),
      metric_(usesMetricSystem),
      identifier_(CFStringCreateWithUTF8(identifier)) {
  // The destructor and description() use identifier_ without a check, so it must not stay NULL.
  if (!identifier_) identifier_ = CFStringCreateWithUTF8("");
}

LocaleObject::~LocaleObject() { CFRelease(identifier_); }

std::string LocaleObject::description() const { return CFObject::description() + " '" + identifier_->utf8() + "'"; }

CFTypeID CFLocaleGetTypeID() { return kCFLocaleTypeID; }

CFLocaleRef CFLocaleCopyCurrent() {
  return new LocaleObject(framework::currentLocale(), framework::usesMetricMeasures());
}

// The identifier is kept as given, not as Qt normalises it: "pt-BR" stays "pt-BR".
CFLocaleRef CFLocaleCreate(CFAllocatorRef, CFStringRef identifier) {
  const std::string text = identifier ? identifier->utf8() : std::string();
  QLocale locale = text.empty() ? QLocale::c() : QLocale(QString::fromStdString(text));
  // Read before the locale is moved from below. The British system counts as metric here: "en_GB"
  // gives true, "en_US" false.
  const bool metric = locale.measurementSystem() != QLocale::ImperialUSSystem;
  return new LocaleObject(std::move(locale), metric, text);
}

CFStringRef CFLocaleCopyDisplayNameForPropertyValue(CFLocaleRef displayLocale, CFStringRef key, CFStringRef value) {
  checked(displayLocale, "CFLocaleCopyDisplayNameForPropertyValue");
  if (!key || !value || !keyIs(key, "kCFLocaleIdentifier")) return nullptr;
  const std::string name = englishDisplayName(value->utf8());
  return name.empty() ? nullptr : CFStringCreateWithUTF8(name);
}

CFStringRef CFLocaleGetIdentifier(CFLocaleRef locale) { return checked(locale, "CFLocaleGetIdentifier").identifier(); }

CFTypeRef CFLocaleGetValue(CFLocaleRef locale, CFStringRef key) {
  const LocaleObject& l = checked(locale, "CFLocaleGetValue");
  if (!key) raiseNativeException(kNSInvalidArgumentException, "CFLocaleGetValue: NULL key");
  if (keyIs(key, "kCFLocaleUsesMetricSystem")) return l.usesMetricSystem() ? kCFBooleanTrue() : kCFBooleanFalse();
  if (keyIs(key, "kCFLocaleIdentifier")) return l.identifier();
  // The locale has no field that owns this string, so a constant one is made to let the result be
  // borrowed like the others.
  if (keyIs(key, "kCFLocaleDecimalSeparator"))
    return CFStringMakeConstant(l.locale().decimalPoint().toStdString().c_str());
  return nullptr;
}

}  // namespace corefoundation
