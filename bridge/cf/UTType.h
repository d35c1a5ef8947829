#pragma once
// A uniform type identifier: a CFString whose text is the identifier
// ("public.jpeg"), with its description and preferred tags.
#include "bridge/cf/CFString.h"
#include "platform/framework/FolderItem.h"

class UTType : public CFString {
 public:
  using CFString::CFString;
  // The type's description in the user's language; an empty
  // string when there is none.
  virtual CFStringPtr Description() const;
  // The preferred tag of the class; an empty string when there is
  // none. A nil class raises NilObjectException.
  virtual CFStringPtr PrefferedTagWithClass(const CFStringPtr& tagClass) const;
  // The preferred file name extension.
  virtual CFStringPtr Extension() const;
  // The Mac file type; there are none on this system, so empty.
  virtual CFStringPtr MacType() const;

  // The preferred identifier of the file's name extension (the text after
  // the last "."), conforming to public.data; nil for a name without ".".
  // A nil item raises NilObjectException.
  static std::shared_ptr<UTType> CreateWithFile(const framework::FolderItemPtr& item);

  std::string className() const override { return "UTType"; }
};

using UTTypePtr = std::shared_ptr<UTType>;
