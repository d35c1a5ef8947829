#pragma once
// The plug-in kit's holder of one Core Image filter, made by name, with a
// setter per kind of input. Every message goes through the guarded send:
// an unknown key or a value of the wrong kind comes back as
// framework::ObjCException.
#include <memory>
#include <string>
#include <vector>

#include "platform/coreimage/CIColorMBS.h"
#include "platform/coreimage/CIImageMBS.h"
#include "platform/runtime/Registry.h"

namespace coreimage {

class CIFilterMBS;
using CIFilterMBSPtr = std::shared_ptr<CIFilterMBS>;

class CIFilterMBS : public framework::Object {
 public:
  explicit CIFilterMBS(native::Object* filter);
  ~CIFilterMBS() override;
  CIFilterMBS(const CIFilterMBS&) = delete;
  CIFilterMBS& operator=(const CIFilterMBS&) = delete;

  // The filter of that name; nil for an unknown name.
  static CIFilterMBSPtr filterWithName(const std::string& name);

  native::Object* Handle() const { return filter_; }
  void setDefaults();
  // A nil image clears the input.
  void setImage(const std::string& key, const CIImageMBSPtr& image);
  void setNumber(const std::string& key, double value);
  // Two, four or six components.
  void setVector(const std::string& key, const std::vector<float>& values);
  void setColor(const std::string& key, const CIColorMBSPtr& color);
  void setColor(const std::string& key, float red, float green, float blue, float alpha);
  // Nil while a required image is missing.
  CIImageMBSPtr outputImage();

  std::string className() const override { return "CIFilterMBS"; }

 private:
  void setValue(const std::string& key, const native::Value& value);
  native::Object* filter_;
};

}  // namespace coreimage
