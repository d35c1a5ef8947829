#pragma once
// The framework's question whether a mouse button is held down. The
// interface layer answers it: framework::ui::Application installs a query
// over the window system when it is made. Code below the interface asks
// here and never reaches the window system itself. With no query installed
// no button is down. Main thread only, like the rest of the framework.
#include <functional>

namespace framework {

using MouseButtonQuery = std::function<bool()>;

// True while the installed query reports a button down; false when none is
// installed.
bool mouseButtonDown();

// Installs a query (an empty one removes it); answers the previous one.
MouseButtonQuery setMouseButtonQuery(MouseButtonQuery query);

// Installs a query for the scope and puts the previous one back after.
class ScopedMouseButtonQuery {
 public:
  explicit ScopedMouseButtonQuery(MouseButtonQuery query);
  ~ScopedMouseButtonQuery();
  ScopedMouseButtonQuery(const ScopedMouseButtonQuery&) = delete;
  ScopedMouseButtonQuery& operator=(const ScopedMouseButtonQuery&) = delete;

 private:
  MouseButtonQuery previous_;
};

}  // namespace framework
