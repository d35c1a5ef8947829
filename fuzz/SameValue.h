#pragma once
// Deep comparison of property-list values for the round-trip invariants:
// stricter than CFEqual where a round trip must keep more than equality
// (the width of a real, the sign of a zero, the order of a dictionary's
// entries) and looser where CFEqual is no help (a not-a-number real or date
// is the same as itself, and geometry values compare by their structure).
#include "platform/corefoundation/CFBase.h"

namespace fuzzing {

bool sameValue(corefoundation::CFTypeRef a, corefoundation::CFTypeRef b);

}  // namespace fuzzing
