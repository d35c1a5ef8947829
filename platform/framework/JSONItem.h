#pragma once
// The framework JSON item: a JSON object (names in insertion order, compared
// exactly) or a JSON array (0-based), whose values are nil, Booleans,
// numbers, texts or further JSON items (held by reference). Text is UTF-8
// both ways.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

namespace framework {

// Raised for text that is not JSON and for values a JSON item cannot hold.
class JSONException : public RuntimeException {
 public:
  explicit JSONException(std::string message = {}, int32_t errorNumber = 0)
      : RuntimeException(std::move(message), errorNumber) {}
  std::string className() const override { return "JSONException"; }
};

class JSONItem;
using JSONItemPtr = std::shared_ptr<JSONItem>;

class JSONItem : public Object {
 public:
  enum class Kind { Object, Array };

  // An empty object.
  JSONItem() = default;
  // Parses UTF-8 JSON text whose top level is an object or an array. Empty
  // text, or text of blanks only, gives an empty object. Anything else
  // (invalid JSON or UTF-8, a bare scalar, nesting deeper than
  // kMaxDepth) raises JSONException.
  explicit JSONItem(const std::string& jsonText);

  static JSONItemPtr create() { return std::make_shared<JSONItem>(); }
  static JSONItemPtr createArray();
  static JSONItemPtr parse(const std::string& jsonText) { return std::make_shared<JSONItem>(jsonText); }

  static constexpr int kMaxDepth = 512;

  std::string className() const override { return "JSONItem"; }

  Kind kind() const { return kind_; }
  bool isArray() const { return kind_ == Kind::Array; }
  // Names of an object, or values of an array.
  int32_t count() const;

  // Object access. An empty array turns into an object on setValue; other
  // object calls on an array raise JSONException.
  bool hasName(const std::string& name) const;
  // KeyNotFoundException when the name is absent.
  Variant value(const std::string& name) const;
  Variant lookup(const std::string& name, const Variant& defaultValue) const;
  // Replaces the value in place or appends a new name.
  void setValue(const std::string& name, const Variant& value);
  // KeyNotFoundException when the name is absent.
  void remove(const std::string& name);
  std::vector<std::string> names() const;
  // The child item under a name; nil when absent or not an item.
  JSONItemPtr child(const std::string& name) const;

  // Array access, 0-based; OutOfBoundsException outside. An empty object
  // turns into an array on add/insert; other array calls on an object raise
  // JSONException.
  void add(const Variant& value);
  void insert(int32_t index, const Variant& value);
  Variant valueAt(int32_t index) const;
  void setValueAt(int32_t index, const Variant& value);
  void removeAt(int32_t index);

  // True (the default): toString writes one line without blanks; false:
  // one value per line, indented by two blanks per level.
  bool compact() const { return compact_; }
  void setCompact(bool compact) { compact_ = compact; }

  // The JSON text, UTF-8, without a byte-order mark. Raises JSONException
  // for a number that is infinite or not a number.
  std::string toString() const;

 private:
  struct Member {
    std::string name;
    Variant value;
  };
  friend class JSONParser;

  void requireObject(const char* method);
  void requireArray(const char* method);
  void checkStorable(const Variant& value) const;
  bool contains(const JSONItem* item) const;
  int32_t checkedIndex(int32_t index, size_t limit) const;
  void write(std::string& out, int level, bool compact) const;
  static void writeValue(std::string& out, const Variant& value, int level, bool compact);

  Kind kind_ = Kind::Object;
  std::vector<Member> members_;
  std::vector<Variant> elements_;
  bool compact_ = true;
};

}  // namespace framework
