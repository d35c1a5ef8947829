#pragma once
// The Gaussian blur of shadows: one float channel (a layer's alpha), blurred
// in place by a Gaussian of standard deviation sigma pixels, with zeros
// beyond the edges. Work per pixel does not grow with sigma: from sigma 2 on
// it is Deriche's fourth-order recursive filter (a causal and an anticausal
// pass each way), below that a direct kernel of ±3 sigma. Large channels are
// shared out over the processor's cores.
#include <cstddef>
#include <functional>
#include <vector>

namespace coregraphics {

// A width × height channel, rows from the top, `data` holding width × height
// floats. sigma ≤ 0, or not finite, leaves it as it is.
void gaussianBlur(float* data, int width, int height, double sigma);

// Runs body(begin, end) over [0, count) in slices on up to all cores; in
// the calling thread when `work` (count × cost per item) is small. An
// exception a slice raises is raised here once every slice has stopped.
void parallelSlices(int count, double work, const std::function<void(int, int)>& body);

}  // namespace coregraphics
