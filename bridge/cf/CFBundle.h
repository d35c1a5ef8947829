#pragma once
// Wrapper of a Core Foundation bundle. Bundles on this system carry no
// information dictionary: only the identifier and the data symbols of the
// system bundles are known.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "bridge/cf/CFURL.h"

class CFBundle : public CFType {
 public:
  using CFType::CFType;
  // The bundle's identifier (retained), or nil.
  virtual CFStringPtr Identifier() const;
  // The bundle's information; there is none here, so these answer nil
  // or "" (DataPointerForName asks the bundle's symbols).
  virtual framework::Variant ValueForInfoDictionaryKey(const framework::String& key) const;
  virtual CFURLPtr URL() const;
  virtual framework::String HelpBookName() const;
  virtual framework::String Version() const;
  virtual framework::String Name() const;
  virtual framework::String LocalizedString(const framework::String& key, const framework::String& value,
                                            const framework::String& table) const;
  virtual void* DataPointerForName(const framework::String& symbolName) const;
  virtual framework::String GetInfoString() const;
  virtual framework::String ShortVersionString() const;
  virtual framework::String ExecutableName() const;

  // The application's bundle (retained).
  static std::shared_ptr<CFBundle> MainBundle();
  // "com.apple.Carbon", made on first use and kept.
  static CFStringPtr CarbonIdentifier();
  static int32_t CFBundleGetTypeID();

  std::string className() const override { return "CFBundle"; }
};

using CFBundlePtr = std::shared_ptr<CFBundle>;
