#include "platform/framework/ui/MenuItem.h"

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

MenuItem::MenuItem(const std::string& text, QObject* parent) : QAction(QString::fromStdString(text), parent) {
  connect(this, &QAction::triggered, this, [this] { UnhandledException::guard([this] { Action(); }); });
}

native::Object* MenuItem::handle() const { return native::NSMenuItem::of(const_cast<MenuItem*>(this)); }

}  // namespace framework::ui
