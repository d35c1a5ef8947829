#pragma once
// The native objects that stand for Qt objects (a window for a top-level
// widget, a toolbar item for an action ...): one per Qt object, made on
// first demand, released when the Qt object goes.
#include <QObject>
#include <map>

namespace native {

// One table of natives of one kind. `make` makes the native (one reference,
// which the table keeps) when the Qt object has none yet.
template <class Native>
class QtObjectNatives {
 public:
  template <class Make>
  Native* of(QObject* object, Make make) {
    if (!object) return nullptr;
    auto it = natives_.find(object);
    if (it != natives_.end()) return it->second;
    Native* made = make();
    natives_[object] = made;
    QObject::connect(object, &QObject::destroyed, [this, object, made] {
      natives_.erase(object);
      made->release();
    });
    return made;
  }

 private:
  std::map<const QObject*, Native*> natives_;
};

}  // namespace native
