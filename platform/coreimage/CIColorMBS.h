#pragma once
// The plug-in kit's holder of one Core Image colour (Red, Green, Blue and
// Alpha from 0 to 1).
#include <memory>

#include "platform/framework/Object.h"
#include "platform/runtime/Object.h"

namespace coreimage {

class CIColorMBS;
using CIColorMBSPtr = std::shared_ptr<CIColorMBS>;

class CIColorMBS : public framework::Object {
 public:
  // A new native colour of the four components.
  CIColorMBS(float red, float green, float blue, float alpha);
  ~CIColorMBS() override;
  CIColorMBS(const CIColorMBS&) = delete;
  CIColorMBS& operator=(const CIColorMBS&) = delete;

  native::Object* Handle() const { return color_; }
  float Red() const;
  float Green() const;
  float Blue() const;
  float Alpha() const;

  std::string className() const override { return "CIColorMBS"; }

 private:
  native::Object* color_;
};

}  // namespace coreimage
