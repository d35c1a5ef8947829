#include "platform/coregraphics/CGShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <thread>

#include "platform/framework/ParallelFor.h"

namespace coregraphics {

namespace {

// Enough work for a thread of its own (about a millisecond).
constexpr double kWorkPerThread = 4e5;
constexpr int kSlicesPerThread = 4;
// Below this sigma the recursive filter loses accuracy.
constexpr double kRecursiveFrom = 2.0;

// The coefficients of the causal pass y[n] = Σ n_i x[n−i] − Σ d_i y[n−i]
// and of the anticausal pass y[n] = Σ m_i x[n+i] − Σ d_i y[n+i], scaled so
// the kernel sums to 1.
// Kept and applied in double precision: at large sigma the poles lie close
// to 1 and single precision loses the kernel's tails.
struct Recursive {
  double n[4];
  double m[5];  // m[0] unused
  double d[5];  // d[0] = 1
};

Recursive recursiveFor(double sigma) {
  using C = std::complex<double>;
  // Deriche's fit of exp(−x² / 2) by two damped cosine-sine pairs.
  const double a[2] = {1.680, -0.6803}, b[2] = {3.735, -0.2598};
  const double w[2] = {0.6318, 1.997}, beta[2] = {1.783, 1.723};
  C poles[4], residues[4];
  for (int k = 0; k < 2; ++k) {
    poles[2 * k] = std::exp(C(-beta[k] / sigma, w[k] / sigma));
    poles[2 * k + 1] = std::conj(poles[2 * k]);
    residues[2 * k] = C(a[k], -b[k]) / 2.0;
    residues[2 * k + 1] = std::conj(residues[2 * k]);
  }
  // D(q) = Π (1 − p q); N(q) = Σ r_j Π_{i≠j} (1 − p_i q).
  C D[5] = {1, 0, 0, 0, 0};
  for (const C& p : poles)
    for (int i = 4; i >= 1; --i) D[i] -= p * D[i - 1];
  C N[4] = {0, 0, 0, 0};
  for (int j = 0; j < 4; ++j) {
    C term[4] = {residues[j], 0, 0, 0};
    int degree = 0;
    for (int i = 0; i < 4; ++i) {
      if (i == j) continue;
      ++degree;
      for (int t = degree; t >= 1; --t) term[t] -= poles[i] * term[t - 1];
    }
    for (int t = 0; t < 4; ++t) N[t] += term[t];
  }
  double d[5], n[4], m[5];
  for (int i = 0; i < 5; ++i) d[i] = D[i].real();
  for (int i = 0; i < 4; ++i) n[i] = N[i].real();
  m[0] = 0;
  for (int i = 1; i < 4; ++i) m[i] = n[i] - d[i] * n[0];
  m[4] = -d[4] * n[0];
  const double dSum = d[0] + d[1] + d[2] + d[3] + d[4];
  const double nSum = n[0] + n[1] + n[2] + n[3];
  const double total = (2 * nSum - n[0] * dSum) / dSum;
  Recursive r;
  for (int i = 0; i < 4; ++i) r.n[i] = n[i] / total;
  for (int i = 0; i < 5; ++i) r.m[i] = m[i] / total;
  for (int i = 0; i < 5; ++i) r.d[i] = d[i];
  return r;
}

// One line of `count` samples `stride` apart, through both passes.
void recursiveLine(const Recursive& r, float* line, int count, std::vector<double>& causal) {
  causal.assign(size_t(count), 0.0);
  double x1 = 0, x2 = 0, x3 = 0, y1 = 0, y2 = 0, y3 = 0, y4 = 0;
  for (int i = 0; i < count; ++i) {
    const double x0 = line[i];
    const double y =
        r.n[0] * x0 + r.n[1] * x1 + r.n[2] * x2 + r.n[3] * x3 - r.d[1] * y1 - r.d[2] * y2 - r.d[3] * y3 - r.d[4] * y4;
    causal[size_t(i)] = y;
    x3 = x2, x2 = x1, x1 = x0;
    y4 = y3, y3 = y2, y2 = y1, y1 = y;
  }
  double u1 = 0, u2 = 0, u3 = 0, u4 = 0;
  y1 = y2 = y3 = y4 = 0;
  for (int i = count - 1; i >= 0; --i) {
    const double y =
        r.m[1] * u1 + r.m[2] * u2 + r.m[3] * u3 + r.m[4] * u4 - r.d[1] * y1 - r.d[2] * y2 - r.d[3] * y3 - r.d[4] * y4;
    u4 = u3, u3 = u2, u2 = u1, u1 = line[i];
    y4 = y3, y3 = y2, y2 = y1, y1 = y;
    line[i] = float(causal[size_t(i)] + y);
  }
}

void recursiveRows(const Recursive& r, float* data, int width, int height) {
  parallelSlices(height, double(height) * double(width) * 30, [&](int begin, int end) {
    std::vector<double> causal;
    for (int y = begin; y < end; ++y) recursiveLine(r, data + size_t(y) * size_t(width), width, causal);
  });
}

// The columns [begin, end) of every row at once, row by row, so the inner
// loops run along memory. The last inputs and outputs are whole rows,
// newest first, rotated rather than copied.
void recursiveColumnSlice(const Recursive& r, float* data, int width, int height, int begin, int end) {
  const size_t span = size_t(end - begin);
  std::vector<double> out(span * size_t(height));
  std::vector<double> history(span * 8);
  auto row = [&](int y) { return data + size_t(y) * size_t(width) + begin; };
  for (int pass = 0; pass < 2; ++pass) {
    std::fill(history.begin(), history.end(), 0.0);
    double* x[4];
    double* y[4];
    for (int i = 0; i < 4; ++i) x[i] = &history[span * size_t(i)], y[i] = &history[span * size_t(4 + i)];
    const bool causal = pass == 0;
    for (int step = 0; step < height; ++step) {
      const int at = causal ? step : height - 1 - step;
      float* in = row(at);
      double* o = out.data() + size_t(at) * span;
      // x[3] and y[3] are the oldest; they become the newest.
      double* nx = x[3];
      double* ny = y[3];
      if (causal) {
        for (size_t i = 0; i < span; ++i) {
          const double v = r.n[0] * in[i] + r.n[1] * x[0][i] + r.n[2] * x[1][i] + r.n[3] * x[2][i] - r.d[1] * y[0][i] -
                           r.d[2] * y[1][i] - r.d[3] * y[2][i] - r.d[4] * y[3][i];
          nx[i] = in[i];
          ny[i] = v;
          o[i] = v;
        }
      } else {
        for (size_t i = 0; i < span; ++i) {
          const double v = r.m[1] * x[0][i] + r.m[2] * x[1][i] + r.m[3] * x[2][i] + r.m[4] * x[3][i] -
                           r.d[1] * y[0][i] - r.d[2] * y[1][i] - r.d[3] * y[2][i] - r.d[4] * y[3][i];
          nx[i] = in[i];
          ny[i] = v;
          in[i] = float(o[i] + v);
        }
      }
      x[3] = x[2], x[2] = x[1], x[1] = x[0], x[0] = nx;
      y[3] = y[2], y[2] = y[1], y[1] = y[0], y[0] = ny;
    }
  }
}

void recursiveColumns(const Recursive& r, float* data, int width, int height) {
  parallelSlices(width, double(width) * double(height) * 30,
                 [&](int begin, int end) { recursiveColumnSlice(r, data, width, height, begin, end); });
}

std::vector<float> kernelFor(double sigma) {
  const int radius = std::max(1, int(std::ceil(3 * sigma)));
  std::vector<float> k(size_t(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += k[size_t(i + radius)] = float(std::exp(-i * i / (2 * sigma * sigma)));
  for (float& v : k) v = float(v / sum);
  return k;
}

// count samples `stride` apart.
void convolveLine(const std::vector<float>& k, float* line, int count, size_t stride, std::vector<float>& copy) {
  const int radius = int(k.size() / 2);
  copy.resize(size_t(count));
  for (int i = 0; i < count; ++i) copy[size_t(i)] = line[size_t(i) * stride];
  for (int i = 0; i < count; ++i) {
    float sum = 0;
    const int from = std::max(-radius, -i), to = std::min(radius, count - 1 - i);
    for (int j = from; j <= to; ++j) sum += k[size_t(j + radius)] * copy[size_t(i + j)];
    line[size_t(i) * stride] = sum;
  }
}

void directBlur(float* data, int width, int height, double sigma) {
  const std::vector<float> k = kernelFor(sigma);
  const double cost = double(k.size());
  parallelSlices(height, double(height) * double(width) * cost, [&](int begin, int end) {
    std::vector<float> copy;
    for (int y = begin; y < end; ++y) convolveLine(k, data + size_t(y) * size_t(width), width, 1, copy);
  });
  parallelSlices(width, double(width) * double(height) * cost, [&](int begin, int end) {
    std::vector<float> copy;
    for (int x = begin; x < end; ++x) convolveLine(k, data + x, height, size_t(width), copy);
  });
}

}  // namespace

void parallelSlices(int count, double work, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  const int threads = std::clamp(int(work / kWorkPerThread), 1, std::min(cores, count));
  // A few slices a thread, taken as threads come free, so that a thread
  // the system holds back does not keep the others waiting at the end.
  const int slices = threads == 1 ? 1 : threads * kSlicesPerThread;
  framework::parallelFor(count, (count + slices - 1) / slices, threads, body);
}

void gaussianBlur(float* data, int width, int height, double sigma) {
  if (!data || width <= 0 || height <= 0 || !(sigma > 0) || !std::isfinite(sigma)) return;
  if (sigma < kRecursiveFrom) {
    directBlur(data, width, height, sigma);
    return;
  }
  const Recursive r = recursiveFor(sigma);
  recursiveRows(r, data, width, height);
  recursiveColumns(r, data, width, height);
}

}  // namespace coregraphics
