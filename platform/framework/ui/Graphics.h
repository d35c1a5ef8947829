#pragma once
// The framework's graphics object of a picture: it draws through a Core
// Graphics bitmap context over the picture's pixels (y-up base), which its
// handle of type 5 gives.
#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Object.h"

namespace framework::ui {

class Graphics : public Object {
 public:
  // The framework's handle types of a graphics object.
  enum HandleType : int32_t {
    HandleTypeCGContextRef = 5,
  };

  explicit Graphics(std::shared_ptr<QImage> image);
  ~Graphics() override;
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  std::string className() const override { return "Graphics"; }

  // Type 5: the Core Graphics context, not retained for the caller (it
  // lives as long as this object). Other types: nil.
  void* handle(int32_t type) const;
  coregraphics::CGContextRef context() const { return context_; }
  int32_t width() const { return image_->width(); }
  int32_t height() const { return image_->height(); }

 private:
  std::shared_ptr<QImage> image_;
  coregraphics::CGContextRef context_;
};

using GraphicsPtr = std::shared_ptr<Graphics>;

}  // namespace framework::ui
