#include "platform/coreimage/Cosines.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>

// The C library's vector cosine of four doubles (libmvec).
extern "C" __m256d _ZGVdN4v_cos(__m256d);
#endif

namespace coreimage {

namespace {

#if defined(__x86_64__)
__attribute__((target("avx2"))) void vectorCosines(double* values, long count) {
  long i = 0;
  for (; i + 4 <= count; i += 4) _mm256_storeu_pd(values + i, _ZGVdN4v_cos(_mm256_loadu_pd(values + i)));
  if (i == count) return;
  // The last few through the same vector function, so that no value's
  // cosine depends on its place.
  alignas(32) double rest[4] = {0, 0, 0, 0};
  for (long j = i; j < count; ++j) rest[j - i] = values[j];
  _mm256_store_pd(rest, _ZGVdN4v_cos(_mm256_load_pd(rest)));
  for (long j = i; j < count; ++j) values[j] = rest[j - i];
}

bool hasVectorCosines() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void cosinesInPlace(double* values, long count) {
#if defined(__x86_64__)
  if (hasVectorCosines()) {
    vectorCosines(values, count);
    return;
  }
#endif
  for (long i = 0; i < count; ++i) values[i] = std::cos(values[i]);
}

}  // namespace coreimage
