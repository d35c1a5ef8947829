// "NSApplication": the one application object of the process.
#include "platform/native/NSApplication.h"

#include <QApplication>
#include <QWidget>

#include "platform/native/ClassList.h"
#include "platform/native/FoundationClasses.h"

namespace native {

namespace {

ClassRecord& applicationRecord() {
  static ClassRecord record{"NSApplication"};
  return record;
}

Object* sharedApplication() {
  static Object* application = [] {
    auto* object = new Object(&applicationRecord());
    object->makePermanent();
    return object;
  }();
  return application;
}

WindowOrder& windowOrder() {
  static WindowOrder order;
  return order;
}

// Raises the windows back to front; the front-most is activated last.
void arrangeInFront() {
  std::vector<QWidget*> windows;
  if (windowOrder()) {
    windows = windowOrder()();
  } else if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) windows.push_back(widget);
  }
  for (auto window = windows.rbegin(); window != windows.rend(); ++window)
    if (*window && (*window)->isVisible()) (*window)->raise();
  if (!windows.empty() && windows.front() && windows.front()->isVisible()) windows.front()->activateWindow();
}

}  // namespace

void setApplicationWindowOrder(WindowOrder order) { windowOrder() = std::move(order); }

void registerApplicationClass() {
  ClassRecord* cls = registerClass(applicationRecord(), "NSObject", [] { return sharedApplication(); });
  addClassMethod(cls, "sharedApplication", "@#:", [](ClassRecord*) { return sharedApplication(); });
  addInstanceMethod(cls, "arrangeInFront:", "v@:@", [](const Value&, SEL, const Arguments&) -> Value {
    arrangeInFront();
    return Value();
  });
}

}  // namespace native
