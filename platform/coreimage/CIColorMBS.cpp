/*
 * Wraps one native colour, made in the constructor and released in the destructor, and reads its
 * components by index.
 */
#include "platform/coreimage/CIColorMBS.h"

#include "platform/coreimage/CIColor.h"

namespace coreimage {

CIColorMBS::CIColorMBS(float red, float green, float blue, float alpha)
    : color_(new CIColor(red, green, blue, alpha)) {}

CIColorMBS::~CIColorMBS() { color_->release(); }

// The static_cast holds because `color_` is set once, to a CIColor.
float CIColorMBS::Red() const { return static_cast<CIColor*>(color_)->components()[0]; }
float CIColorMBS::Green() const { return static_cast<CIColor*>(color_)->components()[1]; }
float CIColorMBS::Blue() const { return static_cast<CIColor*>(color_)->components()[2]; }
float CIColorMBS::Alpha() const { return static_cast<CIColor*>(color_)->components()[3]; }

}  // namespace coreimage
