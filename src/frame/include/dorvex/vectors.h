// The vector values that travel between a host and the slots.
#pragma once

#include <cstdint>

namespace dorvex {

using float4 = float __attribute__((vector_size(16)));
using int4 = std::int32_t __attribute__((vector_size(16)));
using uint4 = std::uint32_t __attribute__((vector_size(16)));
using float8 = float __attribute__((vector_size(32)));

// How several pixels are arranged: pixel by pixel, or channel by channel.
enum class layout { row, transposed };

// Four float pixels. Clang returns them in xmm0-xmm3, or in ymm0-ymm1 when it compiles for AVX.
using four_pixels = float __attribute__((vector_size(64)));

// Eight float pixels, returned through a hidden pointer. The AVX10 tables want the buffer
// 32-byte aligned.
struct eight_pixels {
  float4 vectors[8];
};

}  // namespace dorvex
