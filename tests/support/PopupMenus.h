#pragma once
// Answering the popup menu that a test's next step shows.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace testing_support {

// Once the event loop runs (the popup's own loop included), chooses the
// first item of the popup menu shown, or closes an empty one; `shown`
// tells whether a menu showed.
inline void chooseFirstItemOfNextMenu(bool& shown) {
  shown = false;
  QTimer::singleShot(0, [&shown] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    shown = menu != nullptr;
    if (menu && !menu->actions().isEmpty())
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    else if (menu)
      menu->close();
  });
}

}  // namespace testing_support
