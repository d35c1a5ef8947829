/*
 * Answers where the screens and the pointer are. Everything about screens goes through screens(),
 * which returns the posed list while there is one and otherwise asks Qt afresh on each call.
 * PosedScreens swaps that shared list in and puts the former one back when destroyed, so nested
 * posings have to end in reverse order.
 */
#include "platform/framework/ui/Screens.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <optional>
#include <string>
#include <utility>

#include "platform/framework/Exceptions.h"

namespace framework::ui {

namespace {

// The optional tells "nothing posed" from a posed empty list, which makes screenCount() 0.
std::optional<std::vector<Screen>>& posedList() {
  static std::optional<std::vector<Screen>> list;
  return list;
}

Screen fromQt(const QScreen* qt, int32_t index) {
  const QRect full = qt->geometry();
  const QRect available = qt->availableGeometry();
  Screen s;
  s.index = index;
  s.left = full.left();
  s.top = full.top();
  s.width = full.width();
  s.height = full.height();
  s.availableLeft = available.left();
  s.availableTop = available.top();
  s.availableWidth = available.width();
  s.availableHeight = available.height();
  return s;
}

std::vector<Screen> windowSystemScreens() {
  std::vector<Screen> result;
  // Without a running QGuiApplication there is nothing to ask, so the list stays empty.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return result;
  QList<QScreen*> all = QGuiApplication::screens();
  QScreen* primary = QGuiApplication::primaryScreen();
  // Moves the primary screen to the front, because the indexes below follow the list's order and 0
  // must be the primary.
  if (primary && all.removeOne(primary)) all.prepend(primary);
  for (const QScreen* qt : all) result.push_back(fromQt(qt, static_cast<int32_t>(result.size())));
  return result;
}

}  // namespace

std::vector<Screen> screens() {
  if (posedList()) return *posedList();
  return windowSystemScreens();
}

int32_t screenCount() { return static_cast<int32_t>(screens().size()); }

Screen screen(int32_t index) {
  const std::vector<Screen> all = screens();
  if (index < 0 || index >= static_cast<int32_t>(all.size())) {
    throw OutOfBoundsException("framework::ui::screen: no screen " + std::to_string(index));
  }
  return all[static_cast<size_t>(index)];
}

PosedScreens::PosedScreens(std::vector<Screen> posed) {
  if (posedList()) {
    hadPrevious_ = true;
    previous_ = *posedList();
  }
  // Overwrites whatever indexes the caller filled in.
  for (size_t i = 0; i < posed.size(); ++i) posed[i].index = static_cast<int32_t>(i);
  posedList() = std::move(posed);
}

PosedScreens::~PosedScreens() {
  if (hadPrevious_) {
    posedList() = std::move(previous_);
  } else {
    posedList().reset();
  }
}

int32_t mouseX() { return QCursor::pos().x(); }

int32_t mouseY() { return QCursor::pos().y(); }

}  // namespace framework::ui
