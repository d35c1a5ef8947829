#pragma once
// A small bitmap drawing context that records every Core Graphics call made
// on it, for tests that check both what was asked of the context and the
// pixels that came out. The bitmap is 8-bit premultiplied RGBA in device
// RGB, cleared to transparent, y up with an identity transform; flip()
// makes y grow downwards as on a page.
#include <QColor>
#include <string>
#include <vector>

#include "graphics/context.h"
#include "platform/coregraphics/CGContextObject.h"

namespace testing_support {

class RecordingContext : public coregraphics::ContextObserver {
 public:
  using Kind = coregraphics::ContextCall::Kind;

  explicit RecordingContext(int width = 200, int height = 200);
  ~RecordingContext() override;
  RecordingContext(const RecordingContext&) = delete;
  RecordingContext& operator=(const RecordingContext&) = delete;

  const CoreGraphics::contextPtr& context() const { return context_; }
  // Turns the context y-down over its height (recorded like any call).
  void flip();

  const std::vector<coregraphics::ContextCall>& calls() const { return calls_; }
  // One line per call, numbers rounded to 4 decimals as the framework
  // writes them and colours as #AARRGGBB: "save", "restore", "ctm a b c d tx ty", "alpha a",
  // "blend m", "shadow dx dy blur b #c", "clearShadow",
  // "beginLayer x y w h" (or "beginLayer" over the clip), "endLayer",
  // "beginPath", "moveTo x y", "lineTo x y", "quadTo cx cy x y",
  // "curveTo ...", "arcTo x1 y1 x2 y2", "addRect x y w h",
  // "addEllipse x y w h", "addPath x y w h" (its box), "closePath",
  // "fillPath x y w h #c", "eoFillPath ...", "strokePath x y w h width w #c",
  // "clip x y w h", "eoClip ...", "clipToRect x y w h", "clipToMask x y w h",
  // "fillRect x y w h #c", "strokeRect x y w h width w #c",
  // "fillEllipse x y w h #c", "strokeEllipse x y w h width w #c",
  // "clearRect x y w h", "drawImage x y w h", "drawTiledImage x y w h".
  std::vector<std::string> log() const;
  // The log lines that start with the word.
  std::vector<std::string> log(const std::string& word) const;
  std::vector<coregraphics::ContextCall> callsOf(Kind kind) const;
  size_t count(Kind kind) const;
  // Saves minus restores recorded so far.
  int openSaves() const;
  // Forgets the calls recorded so far (the pixels stay).
  void clear() { calls_.clear(); }

  // The pixel of column x and row y, rows counted from the top of the
  // bitmap (the page's y once flipped), unpremultiplied.
  QColor pixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

  void contextCalled(const coregraphics::ContextObject& context, const coregraphics::ContextCall& call) override;

 private:
  int width_;
  int height_;
  CoreGraphics::contextPtr context_;
  std::vector<coregraphics::ContextCall> calls_;
};

// The line of one call, as RecordingContext::log writes it.
std::string describe(const coregraphics::ContextCall& call);

}  // namespace testing_support
