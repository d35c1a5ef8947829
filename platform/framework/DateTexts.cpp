/*
 * Formats a Date's wall-clock fields through QLocale. Both texts fetch the locale afresh on each
 * call, so they follow the latest setLocale. The formatters take the date they are given and never
 * read the clock; only now() does.
 */
#include "platform/framework/DateTexts.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <utility>

#include "platform/framework/CurrentLocale.h"

namespace framework::DateTexts {

namespace {

// A function-local static is built on first use, so a setClock call made during another file's
// static initialisation is not lost.
Clock& clock() {
  static Clock current;
  return current;
}

QLocale locale() { return currentLocale(); }

// The locale's long date form with the weekday left out and the month
// abbreviated ("dddd, MMMM d, yyyy" becomes "MMM d, yyyy").
QString abbreviatedFormat(const QLocale& loc) {
  QString format = loc.dateFormat(QLocale::LongFormat);
  const int weekday = format.indexOf(QStringLiteral("dddd"));
  if (weekday >= 0) {
    // Starts past the four letters of "dddd" and then skips its separators: "dddd, d. MMMM yyyy"
    // loses "dddd, " and ends as "d. MMM yyyy".
    int end = weekday + 4;
    while (end < format.size() && (format[end] == ',' || format[end] == ' ')) ++end;
    format.remove(weekday, end - weekday);
  }
  format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  return format.trimmed();
}

}  // namespace

std::string abbreviatedDate(const Date& date) {
  const QLocale loc = locale();
  return loc.toString(QDate(date.year(), date.month(), date.day()), abbreviatedFormat(loc)).toStdString();
}

std::string shortTime(const Date& date) {
  return locale().toString(QTime(date.hour(), date.minute(), date.second()), QLocale::ShortFormat).toStdString();
}

void setLocale(const std::string& name) {
  QLocale::setDefault(name.empty() ? QLocale::system() : QLocale(QString::fromStdString(name)));
}

// An empty std::function tests false, which selects the system clock.
DatePtr now() { return clock() ? clock()() : Date::now(); }

void setClock(Clock newClock) { clock() = std::move(newClock); }

}  // namespace framework::DateTexts
