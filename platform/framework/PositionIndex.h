#pragma once
// A hash table of positions beside a sequence of entries kept in insertion
// order (the dictionaries): open addressing, at most three quarters full,
// each slot with a part of its entry's hash so that most misses never read
// the entry. The entries keep their own hashes; the index only finds them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace framework {

class PositionIndex {
 public:
  static constexpr size_t kNotFound = SIZE_MAX;

  bool empty() const { return slots_.empty(); }
  void clear() {
    slots_.clear();
    used_ = 0;
  }

  // The slot of the first position with that hash that `matches(position)`
  // accepts, or kNotFound.
  template <class Matches>
  size_t findSlot(uint64_t hash, Matches&& matches) const {
    if (slots_.empty()) return kNotFound;
    const size_t mask = slots_.size() - 1;
    const auto tag = uint32_t(hash >> 32);
    for (size_t at = size_t(hash) & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.position == kEmpty) return kNotFound;
      if (slot.position != kRemoved && slot.tag == tag && matches(size_t(slot.position - kFirst))) return at;
    }
  }
  size_t positionAt(size_t slot) const { return size_t(slots_[slot].position - kFirst); }
  void removeAt(size_t slot) { slots_[slot].position = kRemoved; }

  // Adds a position that is not in the index yet; false (and nothing
  // added) when the index is too full and must be rebuilt first.
  bool add(size_t position, uint64_t hash) {
    if (slots_.empty() || (used_ + 1) * 4 > slots_.size() * 3) return false;
    place(position, hash);
    return true;
  }

  // A new index of `count` positions with room to grow: hashOf(i) for each
  // i below `end` that live(i) accepts.
  template <class HashOf, class Live>
  void rebuild(size_t count, size_t end, HashOf&& hashOf, Live&& live) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    slots_.assign(capacity, Slot{});
    used_ = 0;
    for (size_t i = 0; i < end; ++i) {
      if (live(i)) place(i, hashOf(i));
    }
  }
  // True when `count` positions fit without a rebuild.
  bool holds(size_t count) const { return slots_.size() * 3 >= count * 4; }

 private:
  static constexpr uint32_t kEmpty = 0;
  static constexpr uint32_t kRemoved = 1;
  static constexpr uint32_t kFirst = 2;  // a position is kept as position + kFirst
  struct Slot {
    uint32_t position = kEmpty;
    uint32_t tag = 0;
  };

  void place(size_t position, uint64_t hash) {
    const size_t mask = slots_.size() - 1;
    size_t at = size_t(hash) & mask;
    while (slots_[at].position != kEmpty && slots_[at].position != kRemoved) at = (at + 1) & mask;
    if (slots_[at].position == kEmpty) ++used_;
    slots_[at] = Slot{uint32_t(position + kFirst), uint32_t(hash >> 32)};
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;  // live and removed slots
};

}  // namespace framework
