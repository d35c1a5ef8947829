#pragma once
// Extension operations on file items and dates: a file's name without its
// extension, a path with the home folder written as "~", and a date told
// relative to today with its time of day.
#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"

namespace FolderitemExtensions {

FRAMEWORK_K(kDayOfWeekToday, "FolderitemExtensions.kDayOfWeekToday", "Today")
FRAMEWORK_K(kDayOfWeekYesterday, "FolderitemExtensions.kDayOfWeekYesterday", "Yesterday")
FRAMEWORK_K(kDayOfWeekTomorrow, "FolderitemExtensions.kDayOfWeekTomorrow", "Tomorrow")
FRAMEWORK_K(kDayOfWeekSunday, "FolderitemExtensions.kDayOfWeekSunday", "Last Sunday")
FRAMEWORK_K(kDayOfWeekMonday, "FolderitemExtensions.kDayOfWeekMonday", "Last Monday")
FRAMEWORK_K(kDayOfWeekTuesday, "FolderitemExtensions.kDayOfWeekTuesday", "Last Tuesday")
FRAMEWORK_K(kDayOfWeekWednesday, "FolderitemExtensions.kDayOfWeekWednesday", "Last Wednesday")
FRAMEWORK_K(kDayOfWeekThursday, "FolderitemExtensions.kDayOfWeekThursday", "Last Thursday")
FRAMEWORK_K(kDayOfWeekFriday, "FolderitemExtensions.kDayOfWeekFriday", "Last Friday")
FRAMEWORK_K(kDayOfWeekSaturday, "FolderitemExtensions.kDayOfWeekSaturday", "Last Saturday")
FRAMEWORK_K(kDateAtTime, "FolderitemExtensions.kDateAtTime", "<date> at <time>")

// The item's name without its last "." and what follows; the whole name
// when it has no "." or ends with one. A nil item raises
// NilObjectException. The item need not exist.
framework::String FileNameWithoutExtension(const framework::FolderItemPtr& item);

// The item's native path with the home folder written as "~" (the home
// matched ignoring case, and only up to a "/" or the end of the path). A
// nil item raises NilObjectException.
framework::String RelativePath(const framework::FolderItemPtr& item);

// The date's day counted in local calendar days from today ("Today",
// "Yesterday", "Tomorrow", "Last <weekday>" up to a week back, else the
// abbreviated date), then " at " and its short time. Dates two or more
// days ahead read "Last <weekday>". A nil date raises NilObjectException.
framework::String RelativeDateTime(const framework::DatePtr& date);

}  // namespace FolderitemExtensions
