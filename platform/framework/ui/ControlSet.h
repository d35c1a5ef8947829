#pragma once
// A control set: controls of one name told apart by their index, with one
// handler for the whole set that receives the index of the member whose
// Action fired. The set is a child of the container it was made in, so it
// can be found there by name; it does not own its members.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace framework::ui {

class RectControl;
class ControlSet;

// What a control that can be a member of a set holds: its set and index.
class ControlSetMember {
 public:
  virtual ~ControlSetMember();
  // The set holding the control; nil when it is in none (or the set has gone).
  ControlSet* controlSet() const { return set_.data(); }
  // The index within the set; -1 when in none.
  int32_t index() const { return controlSet() ? index_ : -1; }

 protected:
  // Calls the set's handler with this member's index; nothing outside a set.
  void raiseInSet();

 private:
  friend class ControlSet;
  QPointer<ControlSet> set_;
  int32_t index_ = -1;
};

class ControlSet : public QObject {
 public:
  // A set named `name`, found later among `container`'s children.
  ControlSet(const std::string& name, QObject* container);
  ~ControlSet() override;

  std::string name() const { return objectName().toStdString(); }
  // Adds the control at the next index (one past the last ever added) and returns that index. A control
  // already in another set leaves it.
  int32_t add(ControlSetMember* member);
  int32_t count() const { return static_cast<int32_t>(members_.size()); }
  // The member at the index; nil when out of range or when it has gone.
  ControlSetMember* member(int32_t index) const;
  // The members in index order (nil where one has gone).
  const std::vector<ControlSetMember*>& members() const { return members_; }

  // The handler called with the index of the member whose Action fired.
  using Handler = std::function<void(int32_t index)>;
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  // The set called `name` among the container's children; nil when none.
  static ControlSet* find(QObject* container, const std::string& name);
  // The member called `name` with the index, among the container's sets.
  static ControlSetMember* find(QObject* container, const std::string& name, int32_t index);

 private:
  friend class ControlSetMember;
  void fire(const ControlSetMember* member);
  void forget(const ControlSetMember* member);

  std::vector<ControlSetMember*> members_;
  Handler handler_;
};

}  // namespace framework::ui
