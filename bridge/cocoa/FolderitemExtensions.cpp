#include "bridge/cocoa/FolderitemExtensions.h"

#include <string>

#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "platform/framework/CivilDays.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"

namespace FolderitemExtensions {

namespace {

void requireItem(const void* object, const char* method) {
  if (!object) throw framework::NilObjectException(std::string("FolderitemExtensions.") + method);
}

// The date's day counted in its own time zone; only differences of it are
// used.
long localCalendarDay(const framework::Date& date) {
  return long(framework::daysFromCivil(date.year(), date.month(), date.day()));
}

std::string weekdayText(int dayOfWeek) {
  switch (dayOfWeek) {
    case 1: return kDayOfWeekSunday();
    case 2: return kDayOfWeekMonday();
    case 3: return kDayOfWeekTuesday();
    case 4: return kDayOfWeekWednesday();
    case 5: return kDayOfWeekThursday();
    case 6: return kDayOfWeekFriday();
    default: return kDayOfWeekSaturday();
  }
}

std::string dayText(long days, const framework::Date& date) {
  if (days == -1) return kDayOfWeekTomorrow();
  if (days == 0) return kDayOfWeekToday();
  if (days == 1) return kDayOfWeekYesterday();
  if (days >= 8) return framework::DateTexts::abbreviatedDate(date);
  return weekdayText(date.dayOfWeek());
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

}  // namespace

framework::String FileNameWithoutExtension(const framework::FolderItemPtr& item) {
  requireItem(item.get(), "FileNameWithoutExtension");
  const std::string name = item->name();
  // Unlike nameWithoutExtension, a name ending in "." keeps it: the
  // artwork and frame files beside an image were named from it so.
  if (Mervane2015::nameExtension(item).length() == 0) return name;
  return framework::pathWithoutExtension(name);
}

framework::String RelativePath(const framework::FolderItemPtr& item) {
  requireItem(item.get(), "RelativePath");
  return Mervane2015::shortpath(item->nativePath());
}

framework::String RelativeDateTime(const framework::DatePtr& date) {
  requireItem(date.get(), "RelativeDateTime");
  // Both days are told in the system's zone, so that a change of summer
  // time between them counts no day.
  const framework::DatePtr local = framework::Date::fromUnixLocal(date->unixSeconds());
  const framework::DatePtr today = framework::Date::fromUnixLocal(framework::DateTexts::now()->unixSeconds());
  const long days = localCalendarDay(*today) - localCalendarDay(*local);
  std::string text = kDateAtTime();
  replaceFirst(text, "<date>", dayText(days, *local));
  replaceFirst(text, "<time>", framework::DateTexts::shortTime(*local));
  return text;
}

}  // namespace FolderitemExtensions
