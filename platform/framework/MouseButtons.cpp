/*
 * Keeps the installed query in one function-local static, which mouseButtonDown calls and the
 * scoped class swaps.
 */
#include "platform/framework/MouseButtons.h"

#include <utility>

namespace framework {

namespace {

MouseButtonQuery& installedQuery() {
  static MouseButtonQuery query;
  return query;
}

}  // namespace

bool mouseButtonDown() {
  const MouseButtonQuery& query = installedQuery();
  return query ? query() : false;
}

MouseButtonQuery setMouseButtonQuery(MouseButtonQuery query) {
  return std::exchange(installedQuery(), std::move(query));
}

ScopedMouseButtonQuery::ScopedMouseButtonQuery(MouseButtonQuery query)
    : previous_(setMouseButtonQuery(std::move(query))) {}

// Nested scopes must end in reverse order, or an older query is put back over a newer one.
ScopedMouseButtonQuery::~ScopedMouseButtonQuery() { setMouseButtonQuery(std::move(previous_)); }

}  // namespace framework
