/*
 * Carries out one render of an image graph. plan works out which pixels of each image are needed,
 * converts the source bitmaps, and computes in full the intermediate images worth keeping; run
 * then computes the root in parallel bands. While computing, filters fetch their inputs through
 * evaluate, which copies from a kept image or computes the input on the spot. Pixel memory comes
 * from allocatePixels, unclearedPixels or a per-thread pool behind ScratchPixels, and failure to
 * get it is reported as a RuntimeException.
 */
#include "platform/coreimage/CIRenderPass.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <set>

#include "platform/coreimage/CoreImageRendering.h"
#include "platform/framework/Exceptions.h"

namespace coreimage {

std::vector<float> allocatePixels(size_t pixels) {
  try {
    return std::vector<float>(pixels * 4);
  } catch (const std::bad_alloc&) {
    throw framework::RuntimeException("coreimage.RenderPass could not get the memory for " + std::to_string(pixels) +
                                      " pixels");
  } catch (const std::length_error&) {
    throw framework::RuntimeException("coreimage.RenderPass could not get the memory for " + std::to_string(pixels) +
                                      " pixels");
  }
}

namespace {

// The free scratch buffers of this thread, by capacity in floats.
constexpr size_t kMostPooledFloats = size_t(16) << 20;
// Both limits are per thread, and the float limit is per buffer: 16 Mi floats is 64 MiB, so larger
// buffers are freed rather than pooled.
constexpr size_t kMostPooledBuffers = 16;
struct ScratchPool {
  std::vector<std::pair<PixelStorage, size_t>> free;
};
// Being thread_local, the pool needs no lock; a buffer joins the pool of the thread that destroys
// its ScratchPixels.
ScratchPool& scratchPool() {
  thread_local ScratchPool pool;
  return pool;
}

[[noreturn]] void cannotHold(size_t pixels) {
  throw framework::RuntimeException("coreimage.RenderPass could not get the memory for " + std::to_string(pixels) +
                                    " pixels");
}

constexpr size_t kHugePage = size_t(2) << 20;

// The pixels of a source in the byte order R, G, B, A. RGBX8888 is that
// order already, and converting it to RGBA8888 would keep its fourth
// byte: it is read as it is.
QImage readablePixels(coregraphics::CGImageRef source) {
  const QImage pixels = coregraphics::CGImageGetQImage(source);
  if (pixels.format() == QImage::Format_RGBA8888 || pixels.format() == QImage::Format_RGBX8888) return pixels;
  return pixels.convertToFormat(QImage::Format_RGBA8888);
}

}  // namespace

void FreePixels::operator()(float* pixels) const { std::free(pixels); }

PixelStorage unclearedPixels(size_t pixels) {
  // A pixel takes 16 bytes (four floats). The margin of one huge page keeps both pixels * 16 and
  // the rounding up below from overflowing.
  if (pixels > std::numeric_limits<size_t>::max() / 16 - kHugePage) cannotHold(pixels);
  const size_t bytes = std::max<size_t>(pixels * 16, 16);
  void* made = nullptr;
  if (bytes >= kHugePage) {
    // aligned_alloc wants a size that is a multiple of the alignment: 3 MiB becomes 4 MiB. The
    // madvise is only a hint, so its result does not matter.
    const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    made = std::aligned_alloc(kHugePage, rounded);
    if (made) madvise(made, rounded, MADV_HUGEPAGE);
  } else {
    made = std::malloc(bytes);
  }
  if (!made) cannotHold(pixels);
  return PixelStorage(static_cast<float*>(made));
}

ScratchPixels::ScratchPixels(size_t pixels) {
  if (pixels > std::numeric_limits<size_t>::max() / 4) cannotHold(pixels);
  const size_t floats = std::max<size_t>(pixels * 4, 1);
  auto& free = scratchPool().free;
  auto best = free.end();
  // Best fit: the smallest free buffer that is large enough, which leaves the bigger ones for
  // bigger requests. Its old contents remain, so users must write every pixel.
  for (auto it = free.begin(); it != free.end(); ++it)
    if (it->second >= floats && (best == free.end() || it->second < best->second)) best = it;
  if (best != free.end()) {
    storage_ = std::move(best->first);
    // The buffer's true capacity is kept, not the size asked for, so that it returns to the pool
    // at full worth.
    capacity_ = best->second;
    free.erase(best);
    return;
  }
  storage_ = unclearedPixels(std::max<size_t>(pixels, 1));
  capacity_ = std::max<size_t>(pixels, 1) * 4;
}

ScratchPixels::~ScratchPixels() {
  auto& free = scratchPool().free;
  if (!storage_ || capacity_ > kMostPooledFloats || free.size() >= kMostPooledBuffers) return;
  free.emplace_back(std::move(storage_), capacity_);
}

RenderPass::RenderPass(const CIImage& root, const PixelRect& region) : root_(root), region_(region) {}

// Must run once per pass, before any compute: it appends to order_ and fills the demand, source
// and kept tables that the workers then look up.
void RenderPass::plan() {
  // Depth-first post order gives inputs before consumers; reversed, every
  // consumer comes before the images it reads.
  std::set<const CIImage*> seen;
  std::map<const CIImage*, int> consumers;
  std::set<const CIImage*> feedsWhole;
  std::function<void(const CIImage*)> visit = [&](const CIImage* image) {
    if (!seen.insert(image).second) return;
    for (const CIImage* input : image->inputs()) {
      // Counted for each edge, before the visit that may return early, so an input shared by two
      // images, or used twice by one, reaches 2.
      ++consumers[input];
      if (image->readsWholeInputs()) feedsWhole.insert(input);
      visit(input);
    }
    order_.push_back(image);
  };
  visit(&root_);
  std::reverse(order_.begin(), order_.end());
  demand_[&root_] = region_;
  // Consumers go first so that an image's demand is complete before it is passed on. If A reads B
  // and C, and B also reads C, then C is handled only after both have added their share.
  for (const CIImage* image : order_) {
    const PixelRect demand = demand_[image];
    if (demand.empty()) continue;
    const std::vector<const CIImage*> inputs = image->inputs();
    for (size_t i = 0; i < inputs.size(); ++i) {
      PixelRect wanted = image->inputRegion(i, demand);
      // Pixels beyond a finite extent are not asked for, which keeps the buffers of kept images
      // small. An infinite input keeps the full wanted region.
      if (!isInfinite(inputs[i]->extent())) wanted = intersectionOf(wanted, pixelsOf(inputs[i]->extent()));
      demand_[inputs[i]] = unionOf(demand_[inputs[i]], wanted);
    }
  }
  for (const CIImage* image : order_)
    if (image->source() && !demand_[image].empty()) sources_[image] = readablePixels(image->source());
  // Inputs first: a kept image may read other kept images.
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    const CIImage* image = *it;
    // A source converts its bytes where it is read: cheaper than holding
    // it whole as floats.
    if (image == &root_ || demand_[image].empty() || image->source()) continue;
    // Kept so that shared work is done once, and because a whole-reading filter needs its inputs
    // finished. The root is left out above, since run computes it straight into the output.
    if (consumers[image] > 1 || feedsWhole.count(image) || image->readsWholeInputs()) keep(*image);
  }
}

void RenderPass::keep(const CIImage& image) {
  Kept whole;
  whole.region = demand_[&image];
  whole.pixels = unclearedPixels(whole.region.pixels());
  image.computeWhole(*this, whole.region, whole.pixels.get());
  // Stored only after computeWhole returns, so evaluate cannot hand out a half-filled buffer.
  kept_[&image] = std::move(whole);
}

void RenderPass::run(float* out) {
  plan();
  if (root_.readsWholeInputs()) {
    root_.computeWhole(*this, region_, out);
    return;
  }
  parallelRows(int(region_.height), [&](int first, int end) {
    const PixelRect band{region_.x, region_.y + region_.height - end, region_.width, end - first};
    root_.compute(*this, band, out + size_t(first) * size_t(region_.width) * 4);
  });
}

void RenderPass::run(const BandSink& take) {
  const size_t rowFloats = size_t(region_.width) * 4;
  // This branch comes before plan because the run it calls does its own planning. Such a root
  // cannot be made band by band, so it needs one full buffer.
  if (root_.readsWholeInputs()) {
    std::vector<float> whole = allocatePixels(region_.pixels());
    run(whole.data());
    parallelRows(int(region_.height),
                 [&](int first, int end) { take(first, end - first, whole.data() + size_t(first) * rowFloats); });
    return;
  }
  plan();
  parallelRows(int(region_.height), [&](int first, int end) {
    const PixelRect band{region_.x, region_.y + region_.height - end, region_.width, end - first};
    // Each worker takes a band buffer from its own pool and gives it back when the lambda ends, so
    // `take` must not keep the pointer.
    ScratchPixels pixels(band.pixels());
    root_.compute(*this, band, pixels.data());
    take(first, end - first, pixels.data());
  });
}

void RenderPass::evaluate(const CIImage& image, const PixelRect& region, float* out) const {
  const auto found = kept_.find(&image);
  if (found == kept_.end()) {
    image.compute(const_cast<RenderPass&>(*this), region, out);
    return;
  }
  const Kept& whole = found->second;
  // Pixels outside the kept region read as transparent, and the copy below fills only the overlap.
  std::fill(out, out + region.pixels() * 4, 0.0f);
  const PixelRect inside = intersectionOf(region, whole.region);
  if (inside.empty()) return;
  for (long y = inside.y; y < inside.y + inside.height; ++y) {
    // The same y has a different row in each buffer: for y = 60, a kept region at y = 0 of height
    // 100 gives row 39, and a requested one at y = 50 of height 25 gives row 14.
    const size_t fromRow = size_t(whole.region.y + whole.region.height - 1 - y);
    const size_t toRow = size_t(region.y + region.height - 1 - y);
    const float* from =
        whole.pixels.get() + (fromRow * size_t(whole.region.width) + size_t(inside.x - whole.region.x)) * 4;
    float* to = out + (toRow * size_t(region.width) + size_t(inside.x - region.x)) * 4;
    std::memcpy(to, from, size_t(inside.width) * 4 * sizeof(float));
  }
}

const RenderPass::Kept* RenderPass::kept(const CIImage& image) const {
  const auto found = kept_.find(&image);
  return found == kept_.end() ? nullptr : &found->second;
}

const QImage& RenderPass::sourcePixels(const CIImage& image) const {
  // A source that plan found no demand for has no entry; it gets this null image, which
  // CIImage::compute treats as having no pixels.
  static const QImage none;
  const auto found = sources_.find(&image);
  return found == sources_.end() ? none : found->second;
}

}  // namespace coreimage
