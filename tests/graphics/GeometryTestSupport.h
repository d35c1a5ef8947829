#pragma once
// Helpers for the geometry tests: bit patterns and hand-made arrays.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFNumber.h"
#include "platform/framework/Variant.h"

namespace geometrytest {

inline uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// A number item of the Core Foundation type the variant's kind stores
// (int32 code 3, int64 beyond 32 bits code 4, double code 6, float code 5).
inline CFTypePtr number(const framework::Variant& value) { return std::make_shared<CFNumber>(value); }

inline CFArrayPtr arrayOf(std::initializer_list<CFTypePtr> items) {
  auto array = std::make_shared<CFArray>();
  for (const CFTypePtr& item : items) array->AddValue(item);
  return array;
}

}  // namespace geometrytest
