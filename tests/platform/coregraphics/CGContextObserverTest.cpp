// The observer seam of a context: every call is told after it is made,
// with what the state then holds, and drawing still happens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/coregraphics/CGContext.h"
#include "tests/platform/coregraphics/CGTestSupport.h"

namespace cg = coregraphics;
using Kind = cg::ContextCall::Kind;

namespace {

// Keeps a copy of each reported call in the order it arrives, so the test can check the sequence
// through `kinds()` and the data through an index into `calls`.
struct Listener : cg::ContextObserver {
  std::vector<cg::ContextCall> calls;
  void contextCalled(const cg::ContextObject&, const cg::ContextCall& call) override { calls.push_back(call); }
  std::vector<Kind> kinds() const {
    std::vector<Kind> k;
    for (const auto& c : calls) k.push_back(c.kind);
    return k;
  }
};

}  // namespace

TEST(contextObserver, HearsEveryCallWithItsDataAndTheDrawingStillHappens) {
  auto bitmap = cgtest::rgbaBitmap(40, 40);
  cg::CGContextRef c = bitmap.get();
  Listener listener;
  c->setObserver(&listener);
  cg::CGContextSaveGState(c);
  cg::CGContextTranslateCTM(c, 10, 5);
  cg::CGContextSetAlpha(c, 0.5);
  cg::CGContextSetBlendMode(c, cg::CGBlendMode(1));
  // Setting the fill colour adds no entry of its own to the list; it shows up as the colour of the
  // later `FillPath` call.
  cg::CGContextSetRGBFillColor(c, 1, 0, 0, 1);
  cg::CGContextBeginPath(c);
  cg::CGContextAddRect(c, cg::CGRectMake(0, 0, 10, 10));
  // One fill-and-stroke draw is reported as two calls, the fill before the stroke.
  cg::CGContextDrawPath(c, cg::kCGPathFillStroke);
  cg::CGContextStrokeRectWithWidth(c, cg::CGRectMake(1, 2, 3, 4), 7);
  cg::CGContextBeginTransparencyLayer(c, nullptr);
  cg::CGContextEndTransparencyLayer(c);
  // With a null colour this is reported as `ClearShadow`, in spite of the offset and blur given.
  cg::CGContextSetShadowWithColor(c, cg::CGSize{2, -3}, 1.5, nullptr);
  cg::CGContextRestoreGState(c);
  // Detached before the last fill, so that fill must be missing from the list.
  c->setObserver(nullptr);
  cg::CGContextFillRect(c, cg::CGRectMake(0, 0, 1, 1));

  EXPECT_EQ(listener.kinds(),
            (std::vector<Kind>{Kind::SaveGState, Kind::ChangeCTM, Kind::SetAlpha, Kind::SetBlendMode, Kind::BeginPath,
                               Kind::AddRect, Kind::FillPath, Kind::StrokePath, Kind::StrokeRect, Kind::BeginLayer,
                               Kind::EndLayer, Kind::ClearShadow, Kind::RestoreGState}));
  EXPECT_EQ(listener.calls[1].ctm.tx, 10);
  EXPECT_EQ(listener.calls[2].value, 0.5);
  EXPECT_EQ(listener.calls[3].mode, 1);
  EXPECT_EQ(listener.calls[6].rect.size.width, 10);
  EXPECT_EQ(listener.calls[6].color, QColor(255, 0, 0));
  EXPECT_EQ(listener.calls[8].lineWidth, 7);
  EXPECT_FALSE(std::isfinite(listener.calls[9].rect.origin.x)) << "a layer over the clip";
  // The restore is told after it has happened, so its transform is back from 10 to 0.
  EXPECT_EQ(listener.calls.back().ctm.tx, 0);
  // The rectangle lands on x 10 to 20 and y 5 to 15. Pixel (18, 13) lies inside it but clear of
  // both strokes, the wider of which ends at x = 17.5.
  EXPECT_NEAR(cgtest::pixelUp(c, 18, 13).alpha(), 128, 1) << "the fill was drawn at alpha 0.5";
}
