#pragma once
// The images filters make: each holds its inputs (retained) and the values
// it was made with, computes only its extent when made, and its pixels when
// a render pass asks. Colour filters work on unpremultiplied colour in
// linear light; colours given to them are sRGB-encoded and linearised here.
#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/coregraphics/CGBlendMode.h"
#include "platform/coreimage/CIImage.h"

namespace coreimage {

using Color4 = std::array<float, 4>;
// An sRGB-encoded colour's components in linear light (alpha unchanged).
Color4 linearised(const Color4& encoded);
// Rec. 709 luma of linear red, green and blue.
float lumaOf(const float* rgb);

class FilterImage : public CIImage {
 public:
  explicit FilterImage(std::vector<CIImage*> inputs);
  ~FilterImage() override;
  std::vector<const CIImage*> inputs() const override;
  const CIImage& input(size_t i) const { return *inputs_[i]; }

  // How many filter images have been made (the graph's construction is
  // counted, never its pixels).
  static long long made();
  // How many filter images have computed pixels.
  static long long computed();

 protected:
  static void countComputation();

 private:
  std::vector<CIImage*> inputs_;
};

// A colour filter: one input, a function of each unpremultiplied pixel.
class ColorFilterImage : public FilterImage {
 public:
  enum class Kind { Matrix, Clamp, Invert, Controls, Exposure, Gamma, Monochrome, Sepia, FalseColor, Vibrance };
  // `values` by kind: Matrix: r, g, b, a and bias vectors (20); Clamp:
  // minimum and maximum (8); Controls: saturation, brightness, contrast;
  // Exposure: EV; Gamma: power; Monochrome: linear colour (4), intensity;
  // Sepia: intensity; FalseColor: linear colours 0 and 1 (8); Vibrance:
  // amount.
  ColorFilterImage(CIImage* input, Kind kind, std::vector<float> values);
  coregraphics::CGRect extent() const override { return input(0).extent(); }
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;

 private:
  template <Kind K>
  void shadeAll(float* out, size_t count) const;
  Kind kind_;
  std::vector<float> values_;
};

// CIAffineClamp with the identity: the nearest edge pixel outside.
class ClampImage : public FilterImage {
 public:
  explicit ClampImage(CIImage* input) : FilterImage({input}) {}
  coregraphics::CGRect extent() const override;
  PixelRect inputRegion(size_t, const PixelRect& demand) const override;
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;
};

class BlurImage : public FilterImage {
 public:
  BlurImage(CIImage* input, double sigma);
  coregraphics::CGRect extent() const override;
  PixelRect inputRegion(size_t, const PixelRect& demand) const override { return grown(demand, reach_); }
  bool readsWholeInputs() const override { return true; }
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;
  void computeWhole(RenderPass& pass, const PixelRect& region, float* out) const override;

 private:
  double sigma_;
  long reach_;
};

class CropImage : public FilterImage {
 public:
  CropImage(CIImage* input, const coregraphics::CGRect& rect) : FilterImage({input}), rect_(rect) {}
  coregraphics::CGRect extent() const override;
  PixelRect inputRegion(size_t, const PixelRect& demand) const override;
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;

 private:
  coregraphics::CGRect rect_;
};

// CIConstantColorGenerator: infinite and uniform. The encoded colour is
// kept, for a mask that uses its level as given.
class ConstantImage : public FilterImage {
 public:
  explicit ConstantImage(const Color4& encoded);
  coregraphics::CGRect extent() const override { return infiniteExtent(); }
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;
  const Color4& encoded() const { return encoded_; }

 private:
  Color4 encoded_, premultiplied_;
};

class GradientImage : public FilterImage {
 public:
  GradientImage(const float point0[2], const float point1[2], const Color4& color0, const Color4& color1);
  coregraphics::CGRect extent() const override { return infiniteExtent(); }
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;

 private:
  float p0_[2], p1_[2];
  Color4 c0_, c1_;  // linear, unpremultiplied
};

// A blend mode filter: inputImage composited source-over onto
// inputBackgroundImage through the mode's formula.
class BlendImage : public FilterImage {
 public:
  BlendImage(CIImage* image, CIImage* background, coregraphics::CGBlendMode mode)
      : FilterImage({image, background}), mode_(mode) {}
  coregraphics::CGRect extent() const override;
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;

 private:
  coregraphics::CGBlendMode mode_;
};

// CIBlendWithMask: the background mixed towards the image by the mask's
// green.
class MaskBlendImage : public FilterImage {
 public:
  MaskBlendImage(CIImage* image, CIImage* background, CIImage* mask) : FilterImage({image, background, mask}) {}
  coregraphics::CGRect extent() const override;
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;
};

// CIDotScreen (grey dots) and CICMYKHalftone (four inks).
class ScreenImage : public FilterImage {
 public:
  struct Settings {
    float center[2] = {150, 150};
    double angle = 0, width = 6, sharpness = 0.7, gcr = 1, ucr = 0.5;
    bool cmyk = false;
  };
  ScreenImage(CIImage* input, const Settings& settings);
  coregraphics::CGRect extent() const override { return input(0).extent(); }
  void compute(RenderPass& pass, const PixelRect& region, float* out) const override;
  const Settings& settings() const { return settings_; }

 private:
  // The screen of one ink: its angle's cosine and sine, made once.
  struct Screen {
    double cosine, sine;
  };
  Screen screenAt(double angle) const;
  // Yellow is screened as grey is.
  struct Screens {
    Screen grey, cyan, magenta, black;
  };
  // The waves of the columns x to x + width - 1, made once for the image
  // and shared by the bands of a render.
  std::shared_ptr<const std::vector<double>> columnWaves(long x, long width) const;
  // The two waves (along u and along v) of each screen at one pixel.
  struct InkWaves {
    double grey[2], cyan[2], magenta[2], black[2];
  };
  // Screens one premultiplied pixel in place.
  void screenPixel(float* c, const InkWaves& waves) const;
  // screenPixel over a row of an upright grey screen.
  void uprightDotRow(float* c, long count, const double* columnWaves, double rowWave) const;
  // The waves along u and along v of each pixel of a row of a turned
  // screen.
  struct RowWaves {
    std::vector<double> alongU, alongV;
  };
  // Fills `waves` for the turned screen along the row at y, for the
  // `count` columns from x on.
  void rowWaves(const Screen& screen, double y, long x, long count, RowWaves& waves) const;
  // The cosine of the phase along one axis of the screen.
  double wave(double along) const;
  double phase(double along) const;
  // The ink from the two waves of the pixel.
  float inkOf(double waveU, double waveV, float coverage) const;
  Settings settings_;
  double period_;     // the dots' spacing, at least 1e-3
  double edgeWidth_;  // twice the soft edge, from the sharpness
  mutable std::mutex columnWavesLock_;
  mutable std::shared_ptr<const std::vector<double>> columnWaves_;
  mutable long columnWavesX_ = 0;
};

}  // namespace coreimage
