#pragma once
// Tests that drive the rename sheet: a timer finds the shown sheet and acts
// on it while the sheet's own event loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

#include "library/renameWindow.h"

namespace testing_support {

// Acts on the rename sheet once it shows; a sheet still open afterwards is
// a failure (and is closed).
inline void actOnRenameSheet(std::function<void(renameWindow::renameWindow&)> act) {
  QTimer::singleShot(20, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* sheet = dynamic_cast<renameWindow::renameWindow*>(widget); sheet && sheet->isVisible()) {
        act(*sheet);
        if (sheet->isVisible()) {
          ADD_FAILURE() << "the rename sheet stayed open";
          sheet->close();
        }
        return;
      }
    actOnRenameSheet(act);
  });
}

}  // namespace testing_support
