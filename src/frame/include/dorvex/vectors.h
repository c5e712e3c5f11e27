// The vector values that travel between a host and the slots.
#pragma once

#include <cstdint>

#ifndef __SSE2__
#error "dorvex passes its vectors in SSE registers: compile with -msse2"
#endif

namespace dorvex {

using float4 = float __attribute__((vector_size(16)));
using int4 = std::int32_t __attribute__((vector_size(16)));
using uint4 = std::uint32_t __attribute__((vector_size(16)));
using float8 = float __attribute__((vector_size(32)));

// How several pixels are arranged: pixel by pixel, or channel by channel.
enum class layout { row, transposed };

// Four float pixels. Clang returns them in xmm0-xmm3, in ymm0-ymm1 when it compiles for AVX, and in
// zmm0 for AVX-512. GCC returns them through memory, or in zmm0.
using four_pixels = float __attribute__((vector_size(64)));

// Eight float pixels, returned through a hidden pointer. The AVX10 tables want the buffer
// 32-byte aligned. The others store 16 bytes at a time, and need no more than that.
struct alignas(32) eight_pixels {
  float4 vectors[8];
};

}  // namespace dorvex
