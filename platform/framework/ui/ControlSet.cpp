/*
 * Links controls to a numbered set and routes a member's event to the set's one handler. add
 * writes both sides of the link, the slot in members_ and the member's set_ and index_; whichever
 * side is destroyed first clears the other's pointer. raiseInSet goes through fire, which hands
 * the handler the member's index.
 */
#include "platform/framework/ui/ControlSet.h"

#include <algorithm>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

ControlSetMember::~ControlSetMember() {
  if (ControlSet* set = controlSet()) set->forget(this);
}

void ControlSetMember::raiseInSet() {
  if (ControlSet* set = controlSet()) set->fire(this);
}

ControlSet::ControlSet(const std::string& name, QObject* container) : QObject(container) {
  setObjectName(QString::fromStdString(name));
}

ControlSet::~ControlSet() {
  for (ControlSetMember* member : members_) {
    if (member) member->set_ = nullptr;
  }
}

int32_t ControlSet::add(ControlSetMember* member) {
  // Leaving comes first, even when the old set is this one: re-adding the member at index 1 of
  // three empties slot 1 and gives it index 3.
  if (ControlSet* old = member->controlSet()) old->forget(member);
  member->set_ = this;
  member->index_ = count();
  members_.push_back(member);
  return member->index_;
}

ControlSetMember* ControlSet::member(int32_t index) const {
  return index >= 0 && index < count() ? members_[static_cast<size_t>(index)] : nullptr;
}

ControlSet* ControlSet::find(QObject* container, const std::string& name) {
  if (!container) return nullptr;
  const QString wanted = QString::fromStdString(name);
  // Sets in nested containers are not searched; names differing in letter case alone match, and
  // the first match wins.
  for (ControlSet* set : container->findChildren<ControlSet*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (set->objectName().compare(wanted, Qt::CaseInsensitive) == 0) return set;
  }
  return nullptr;
}

ControlSetMember* ControlSet::find(QObject* container, const std::string& name, int32_t index) {
  ControlSet* set = find(container, name);
  return set ? set->member(index) : nullptr;
}

void ControlSet::fire(const ControlSetMember* member) {
  if (!handler_) return;
  const int32_t index = member->index();
  UnhandledException::guard([&] { handler_(index); });
}

void ControlSet::forget(const ControlSetMember* member) {
  // The slot stays empty: a set's indexes name its members for good.
  std::replace(members_.begin(), members_.end(), const_cast<ControlSetMember*>(member),
               static_cast<ControlSetMember*>(nullptr));
}

}  // namespace framework::ui
