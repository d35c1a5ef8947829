/*
 * Gives dictionaries and arrays a method that writes them to a file URL as a property list, and
 * the dictionary class a method that reads one back. The registered lambdas only turn the URL into
 * a path and settle ownership; the two free functions do the work on plain paths. Writing
 * serializes the whole value in memory before the disk is touched.
 */
#include "platform/native/PropertyListFileMethods.h"

#include <string>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/WholeFile.h"
#include "platform/native/FileURLSupport.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

using namespace corefoundation;

void addWriter(const char* className) {
  addInstanceMethod(classNamed(className), "writeToURL:atomically:", "B@:@B",
                    [](const Value& self, const Value& url, bool /*atomically*/) {
                      // A URL that yields no path gives an empty string, which ends the call with
                      // false before any write.
                      std::string path = filePathOfURL(url);
                      return !path.empty() && writePropertyListFile(self.object(), path);
                    });
}

}  // namespace

bool writePropertyListFile(CFTypeRef root, const std::string& path) {
  if (!cf_cast<DictionaryObject>(root) && !cf_cast<ArrayObject>(root)) return false;
  CFErrorRef error = nullptr;
  std::vector<uint8_t> bytes = propertyListToBytes(root, kCFPropertyListXMLFormat_v1_0, &error);
  if (error) {
    CFRelease(error);
    return false;
  }
  // The unwritable check and the write both use the path that replacementTarget gives, not the one
  // passed in.
  const std::string target = framework::replacementTarget(path);
  return !framework::isUnwritableTarget(target) && framework::writeFileAtomically(target, bytes);
}

CFTypeRef readDictionaryFile(const std::string& path, bool mutableContainers) {
  std::string text;
  if (path.empty() || !framework::readWholeFile(path, kLargestPropertyList, text)) return nullptr;
  const std::vector<uint8_t> bytes(text.begin(), text.end());
  CFErrorRef error = nullptr;
  CFOptionFlags options = mutableContainers ? kCFPropertyListMutableContainers : kCFPropertyListImmutable;
  CFTypeRef plist = propertyListFromBytes(bytes, options, nullptr, &error);
  if (error) CFRelease(error);
  // A property list may have an array or a string at its root. This function owns what was parsed,
  // so it releases such a root before returning null.
  if (plist && !cf_cast<DictionaryObject>(plist)) {
    CFRelease(plist);
    return nullptr;
  }
  return plist;
}

void registerPropertyListFileMethods() {
  static bool registered = false;
  if (registered) return;
  // Set before the first classNamed call, so that a call arriving while registration runs returns
  // at once instead of adding the methods twice.
  registered = true;
  addWriter("NSDictionary");
  addWriter("NSArray");
  addClassMethod(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:", "@#:@",
                 [](ClassRecord* cls, const Value& url) -> Object* {
                   bool mutableContainers = isSubclassOf(cls, classNamed("NSMutableDictionary"));
                   CFTypeRef dictionary = readDictionaryFile(filePathOfURL(url), mutableContainers);
                   // The reader hands over one reference, and the pool takes it, so the sender
                   // must retain a dictionary it wants to keep.
                   return dictionary ? autorelease(dictionary) : nullptr;
                 });
}

}  // namespace native
