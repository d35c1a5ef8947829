/*
 * Registers two classes whose class methods pass their work to the Core Foundation keyed archive
 * functions and autorelease the objects these create, so a caller owns neither the data nor the
 * unarchived root.
 */
#include "platform/native/NSKeyedArchiverClasses.h"

#include "platform/corefoundation/CFData.h"
#include "platform/native/KeyedArchive.h"
#include "platform/runtime/Registry.h"

namespace native {

void registerKeyedArchiveClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  ClassRecord* archiver = defineClass("NSKeyedArchiver", "NSObject");
  addClassMethod(archiver, "archivedDataWithRootObject:", "@#:@", [](ClassRecord*, Object* root) -> Object* {
    return autorelease(corefoundation::keyedArchiveCreateData(root));
  });
  ClassRecord* unarchiver = defineClass("NSKeyedUnarchiver", "NSObject");
  // Takes the raw values because the exception text names the selector that was sent.
  addClassMethod(
      unarchiver, "unarchiveObjectWithData:", "@#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
        Object* argument = args.empty() ? nullptr : args[0].object();
        // Nil leaves here with nil; the cast below would also give null for it and so raise.
        if (!argument) return Value();
        auto* data = dynamic_cast<corefoundation::DataObject*>(argument);
        if (!data)
          raiseNativeException(kNSInvalidArgumentException,
                               "*** +[NSKeyedUnarchiver " + selectorName(cmd) + "]: the argument is no data");
        Object* root = corefoundation::keyedArchiveCreateObject(data);
        return root ? Value(autorelease(root)) : Value();
      });
}

}  // namespace native
