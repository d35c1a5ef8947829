/*
 * Converts a build record between its stored text or number forms and the values shown to users.
 * The two reading methods cut fixed positions out of a digit string and turn each piece into a
 * number, a missing piece counting as 0.
 */
#include "services/updateInfomation.h"

#include <cctype>
#include <cstdio>

namespace {

// The leading decimal digits of the text as a number; 0 when none.
int leadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // Stopping here keeps int from overflowing: the largest value reached is 100000000 × 10 + 9 =
    // 1000000009.
    if (value > 100000000) break;
  }
  return value;
}

// substr throws when the start lies past the end, so a short text gives an empty piece instead:
// "2024" has no month, which then reads as 0.
std::string part(const std::string& text, size_t from, size_t length) {
  return from < text.size() ? text.substr(from, length) : std::string();
}

}  // namespace

updateInfomation::updateInfomation() { setReleaseDate(framework::Date()); }

framework::DatePtr updateInfomation::releaseDate() const {
  const int year = leadingNumber(part(releaseDateString, 0, 4));
  const int month = leadingNumber(part(releaseDateString, 4, 2));
  const int day = leadingNumber(part(releaseDateString, 6, 2));
  return std::make_shared<framework::Date>(year, month, day);
}

void updateInfomation::setReleaseDate(const framework::Date& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year(), date.month(), date.day());
  releaseDateString = text;
}

std::string updateInfomation::minOSDisplayString() const {
  // Digits are taken by position, so the major version needs two of them: 101103 splits into "10",
  // "11" and "03", giving "10.11.3".
  const std::string digits = std::to_string(MinOS);
  const int major = leadingNumber(part(digits, 0, 2));
  const int minor = leadingNumber(part(digits, 2, 2));
  const int patch = digits.size() >= 2 ? leadingNumber(digits.substr(digits.size() - 2)) : 0;
  std::string text = std::to_string(major) + "." + std::to_string(minor);
  if (patch != 0) text += "." + std::to_string(patch);
  return text;
}

// A new field must be added here too, or records differing in it compare equal.
bool updateInfomation::operator==(const updateInfomation& o) const {
  return build == o.build && releaseDateString == o.releaseDateString && downloadLink == o.downloadLink &&
         MinOS == o.MinOS && architectures == o.architectures && displayVersion == o.displayVersion &&
         versionChanges == o.versionChanges && downloadDisplaySize == o.downloadDisplaySize &&
         fileSignature == o.fileSignature && installerSignature == o.installerSignature &&
         isTestVersion == o.isTestVersion && disabled == o.disabled;
}
