#pragma once
// Root of the framework's reference types. Values that the framework passes
// by reference (dictionaries, dates, file items, wrappers ...) derive from it
// and travel as std::shared_ptr; a variant holds them with type code 9.
// Every constructor counts the object in and the destructor counts it out,
// so liveCount() tells how many exist (RuntimeStatistics.h).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace framework {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() { counter().fetch_add(1, std::memory_order_relaxed); }
  Object(const Object& other) : std::enable_shared_from_this<Object>(other) {
    counter().fetch_add(1, std::memory_order_relaxed);
  }
  Object& operator=(const Object&) = default;
  virtual ~Object() { counter().fetch_sub(1, std::memory_order_relaxed); }

  // The framework's class name of the object, used in diagnostics.
  virtual std::string className() const { return "Object"; }

  // Objects constructed and not yet destroyed, in the whole program.
  static int64_t liveCount() { return counter().load(std::memory_order_relaxed); }

 private:
  static std::atomic<int64_t>& counter() {
    static std::atomic<int64_t> count{0};
    return count;
  }
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace framework
