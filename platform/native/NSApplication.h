#pragma once
// The application object's window ordering: "arrangeInFront:" raises the
// program's windows in the order the interface framework keeps (front-most
// first), the back-most first, so that the front-most ends in front.
// Without an installed order, Qt's top-level widgets are raised as they are
// listed. The window system may refuse to raise (Wayland).
#include <functional>
#include <vector>

class QWidget;

namespace native {

using WindowOrder = std::function<std::vector<QWidget*>()>;
// Installs the order "arrangeInFront:" follows; an empty function restores
// Qt's listing.
void setApplicationWindowOrder(WindowOrder order);

}  // namespace native
