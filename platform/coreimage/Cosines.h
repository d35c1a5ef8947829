#pragma once
// Cosines of many values at once.

namespace coreimage {

// Replaces each of the `count` values by its cosine: four at a time
// through the C library's vector cosine where the processor has AVX2,
// otherwise one by one through std::cos. Each value's cosine is the same
// wherever it stands in the array; the vector cosine is within 4 units in
// the last place and may differ from std::cos in its last bits.
void cosinesInPlace(double* values, long count);

}  // namespace coreimage
