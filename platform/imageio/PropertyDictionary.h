#pragma once
// Building and reading the property dictionaries of Image I/O: values as
// Image I/O hands them out (strings, numbers, Booleans, arrays of them,
// sub-dictionaries) under text keys.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corefoundation/CFDictionary.h"

namespace imageio {

// A new mutable dictionary being filled; `take` hands the caller the
// reference (afterwards the builder holds none).
class PropertyDictionary {
 public:
  PropertyDictionary();
  ~PropertyDictionary();
  PropertyDictionary(const PropertyDictionary&) = delete;
  PropertyDictionary& operator=(const PropertyDictionary&) = delete;

  bool empty() const;
  // Each stores a new value under the key, replacing an earlier one.
  void setString(const std::string& key, const std::string& utf8);
  void setInteger(const std::string& key, int64_t value);
  void setReal(const std::string& key, double value);
  void setBoolean(const std::string& key, bool value);
  // Takes over `value` (NULL stores nothing).
  void setOwned(const std::string& key, corefoundation::CFTypeRef value);
  // A sub-dictionary that is not empty is stored; an empty one is dropped.
  void setDictionary(const std::string& key, PropertyDictionary& value);

  corefoundation::CFMutableDictionaryRef take();

 private:
  corefoundation::CFMutableDictionaryRef dictionary_;
};

// Owned values for arrays and the like.
corefoundation::CFTypeRef newString(const std::string& utf8);
corefoundation::CFTypeRef newInteger(int64_t value);
corefoundation::CFTypeRef newReal(double value);
// Takes over the values.
corefoundation::CFTypeRef newArray(const std::vector<corefoundation::CFTypeRef>& values);

// Readers of borrowed values; false when the value is not of the kind.
bool readNumber(corefoundation::CFTypeRef value, double& out);
bool readString(corefoundation::CFTypeRef value, std::string& out);
// The path of a file URL.
bool readFilePath(corefoundation::CFTypeRef url, std::string& out);
// The value under a text key (borrowed), or NULL.
corefoundation::CFTypeRef valueForKey(corefoundation::CFDictionaryRef dictionary, const std::string& key);
// The sub-dictionary under a text key (borrowed), or NULL.
corefoundation::CFDictionaryRef dictionaryForKey(corefoundation::CFDictionaryRef dictionary, const std::string& key);
// Every entry with a text key, in order (borrowed values).
std::vector<std::pair<std::string, corefoundation::CFTypeRef>> textKeyedEntries(
    corefoundation::CFDictionaryRef dictionary);

}  // namespace imageio
