/*
 * Checks the texts made from dates for display and the replaceable clock behind now(). Locale and
 * clock are set through static calls and outlast a single test, so the fixture puts both back
 * after each one.
 */
#include "platform/framework/DateTexts.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTime>

namespace {

class DateTexts : public ::testing::Test {
 protected:
  void TearDown() override {
    framework::DateTexts::setLocale("");
    framework::DateTexts::setClock({});
  }
};

TEST_F(DateTexts, AbbreviatedDatesAndShortTimesFollowTheLocale) {
  framework::DateTexts::setLocale("en_US");
  const framework::Date date(2016, 3, 5, 14, 7, 9.0);
  EXPECT_EQ(framework::DateTexts::abbreviatedDate(date), "Mar 5, 2016");
  // The expected time comes from Qt itself, because the exact short format depends on its locale
  // data.
  EXPECT_EQ(framework::DateTexts::shortTime(date),
            QLocale(QStringLiteral("en_US")).toString(QTime(14, 7, 9), QLocale::ShortFormat).toStdString());
  framework::DateTexts::setLocale("de_DE");
  EXPECT_NE(framework::DateTexts::abbreviatedDate(date).find("2016"), std::string::npos);
  EXPECT_NE(framework::DateTexts::abbreviatedDate(date), "Mar 5, 2016");
}

TEST_F(DateTexts, TheClockCanBeSet) {
  framework::DateTexts::setClock([] { return std::make_shared<framework::Date>(2020, 2, 29, 12, 0, 0.0); });
  EXPECT_EQ(framework::DateTexts::now()->sqlDateTime(), "2020-02-29 12:00:00");
  framework::DateTexts::setClock({});
  // A year after 2020 shows that the fixed clock is gone and the current time is back.
  EXPECT_GT(framework::DateTexts::now()->year(), 2020);
}

}  // namespace
