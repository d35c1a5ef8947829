#pragma once
// A value made from the current default locale and made again, by the same
// function, the first time it is asked for after that locale has changed.
// Kept per thread (thread_local holders), since QLocale's default can only
// be read, never locked.
#include <QLocale>

#include "platform/framework/CurrentLocale.h"

namespace framework {

template <typename T>
class LocaleKeyed {
 public:
  using Maker = T (*)(const QLocale&);

  explicit LocaleKeyed(Maker make) : make_(make), locale_(currentLocale()), value_(make(locale_)) {}

  const T& current() {
    const QLocale now = currentLocale();
    if (now != locale_) {
      locale_ = now;
      value_ = make_(now);
    }
    return value_;
  }

 private:
  Maker make_;
  QLocale locale_;
  T value_;
};

}  // namespace framework
