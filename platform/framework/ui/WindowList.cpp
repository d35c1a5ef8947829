/*
 * Keeps an entry for each framework window from its first show or activation until it closes or is
 * destroyed. A single WindowTracker, installed as an event filter on the application object, sees
 * the windows' events and updates the entries. The WindowList calls ask it for a freshly sorted
 * copy each time, so an index holds only until the next such event.
 */
#include "platform/framework/ui/WindowList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <algorithm>

namespace framework::ui {

namespace {

struct ListedWindow {
  QPointer<Window> window;
  // The address by which the entry is found after the QPointer has gone null; it is compared,
  // never dereferenced.
  const QObject* identity = nullptr;
  uint64_t opened = 0;     // order of opening
  uint64_t activated = 0;  // order of the last activation; 0: never
  bool closing = false;    // a close is under way; its hide ends the entry
};

class WindowTracker : public QObject {
 public:
  static WindowTracker& instance() {
    static auto* tracker = new WindowTracker;  // lives for the process
    return *tracker;
  }

  std::vector<Window*> frontToBack() {
    // Pruning comes first because the sort below works on pointers into entries_, which an erase
    // would invalidate.
    prune();
    std::vector<const ListedWindow*> order;
    for (const auto& entry : entries_) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](const ListedWindow* a, const ListedWindow* b) {
      if (a->activated != b->activated) {
        // Activation numbers 5, 0 and 9 sort as 9, 5, 0: the latest comes first and the never
        // activated last.
        if (a->activated == 0 || b->activated == 0) return a->activated != 0;
        return a->activated > b->activated;
      }
      return a->opened < b->opened;
    });
    std::vector<Window*> out;
    for (const auto* entry : order) out.push_back(entry->window.data());
    return out;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::WindowActivate:
      case QEvent::Close:
      case QEvent::Hide:
        // Child widgets are passed over, and the filter returns false in every case, so the events
        // reach their receivers unchanged.
        if (auto* window = dynamic_cast<Window*>(watched); window && window->isWindow()) track(window, event->type());
        break;
      default: break;
    }
    return false;
  }

 private:
  ListedWindow* find(const QObject* window) {
    // The QPointer test keeps a new window at a reused address from matching the entry of a
    // destroyed one.
    for (auto& entry : entries_)
      if (entry.identity == window && entry.window) return &entry;
    return nullptr;
  }

  void track(Window* window, QEvent::Type type) {
    ListedWindow* entry = find(window);
    if (type == QEvent::Show || type == QEvent::WindowActivate) {
      if (!entry) entry = add(window);
      entry->closing = false;
      if (type == QEvent::WindowActivate) entry->activated = ++serial_;
    } else if (entry && type == QEvent::Close) {
      // An accepted close hides the window before control returns to the
      // event loop; a cancelled one leaves no mark.
      entry->closing = true;
      // The filter runs before the window decides on the close, so the mark is provisional. The
      // queued call withdraws it if the window is still listed, and a later plain hide then leaves
      // the entry in place.
      QPointer<Window> closing(window);
      QMetaObject::invokeMethod(
          this,
          [this, closing] {
            if (ListedWindow* pending = closing ? find(closing.data()) : nullptr) pending->closing = false;
          },
          Qt::QueuedConnection);
    } else if (entry && type == QEvent::Hide && entry->closing) {
      remove(window);
    }
  }

  ListedWindow* add(Window* window) {
    // Openings and activations draw on one counter, which is raised before use; 0 thus stays free
    // to mean never activated.
    entries_.push_back({QPointer<Window>(window), window, ++serial_, 0, false});
    // When destroyed is emitted the QPointer is already null, so remove matches on the address.
    QObject::connect(window, &QObject::destroyed, this, [this](QObject* gone) { remove(gone); });
    return &entries_.back();
  }

  void remove(const QObject* window) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [window](const ListedWindow& e) { return e.identity == window; }),
                   entries_.end());
  }

  void prune() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const ListedWindow& e) { return !e.window; }),
                   entries_.end());
  }

  std::vector<ListedWindow> entries_;
  uint64_t serial_ = 0;
};

void installWindowTracker() { QCoreApplication::instance()->installEventFilter(&WindowTracker::instance()); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowTracker)

int32_t WindowList::count() { return int32_t(windows().size()); }

Window* WindowList::window(int32_t index) {
  auto list = windows();
  if (index < 0 || size_t(index) >= list.size()) return nullptr;
  return list[size_t(index)];
}

std::vector<Window*> WindowList::windows() { return WindowTracker::instance().frontToBack(); }

}  // namespace framework::ui
