#pragma once
// Foundation's user defaults of the application: the standard object reads
// and writes the preferences store of the main bundle's identifier, the
// same store the Core Foundation preference calls use, so either sees the
// other's writes at once. No defaults are registered: an absent key reads
// as NO, 0, 0.0 or nil.
//
// Messages: +standardUserDefaults, -boolForKey:, -integerForKey:,
// -doubleForKey:, -stringForKey:, -objectForKey:, -setBool:forKey:,
// -setInteger:forKey:, -setDouble:forKey:, -setObject:forKey:,
// -removeObjectForKey:, -removePersistentDomainForName:, -synchronize.
//
// removePersistentDomainForName: forgets every key of the domain, pending
// writes included, and deletes its file (a missing file is no failure); a
// file that cannot be deleted raises NSGenericException with the reason.
//
// Reading: a Boolean is itself; a number is true when it is not zero, and
// integers take a real truncated towards zero (saturating); a string is
// true when it is "YES" or "true" (ignoring case) or starts with a non-zero
// number, and gives its leading number to integerForKey: and doubleForKey:.
// stringForKey: answers strings only. A key that is no string raises
// NSInvalidArgumentException.
//
// Writing: setObject:forKey: with nil removes the key; an object no
// property list can hold raises NSInvalidArgumentException and stores
// nothing. Each write is written to disk within a second (a single-shot
// timer on the run loop) and at the end of the program; synchronize writes
// at once and answers whether the store could be written.
#include "platform/runtime/Object.h"

namespace native {

class NSUserDefaults : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSUserDefaults* standardUserDefaults();

 private:
  NSUserDefaults();
};

// Registers "NSUserDefaults"; calling it again does nothing.
void registerUserDefaultsClass();

}  // namespace native
