// One function type for each family of slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "dorvex/descriptor.h"
#include "dorvex/vectors.h"

namespace dorvex {

// What a table holds before it is given its family's type, and what a trap is.
using untyped_function = void();

// Single-lane reads, named by result type and coordinate type.
using read_ff_function = float4(const image_descriptor*, float4 coordinate);
using read_if_function = int4(const image_descriptor*, float4 coordinate);
using read_uf_function = uint4(const image_descriptor*, float4 coordinate);
using read_fi_function = float4(const image_descriptor*, int4 coordinate);
using read_ii_function = int4(const image_descriptor*, int4 coordinate);
using read_ui_function = uint4(const image_descriptor*, int4 coordinate);

// Single-pixel writes and the pixel copy, whose source may have any alignment.
using write_fi_function = void(const image_descriptor*, float4 colour, int4 position);
using write_ii_function = void(const image_descriptor*, int4 colour, int4 position);
using write_ui_function = void(const image_descriptor*, uint4 colour, int4 position);
using convert_pixel_function = void(const void* source, void* destination);

// Line reads store `count` points, rounded up to a multiple of four, and return 0.
using read_array_function = int(const image_descriptor*, std::int32_t start, std::size_t count,
                                float4 origin, float4 step, float* pixels);
using read_planes_function = int(const image_descriptor*, std::int32_t start, std::size_t count,
                                 float4 origin, float4 step, float* red, float* green, float* blue,
                                 float* alpha);

// Row writes store exactly `count` pixels and return 1. The eight-pixel one stores nothing.
using write_array_function = int(const image_descriptor*, std::intptr_t x, std::intptr_t y,
                                 std::size_t count, const float* colours);
using write_planes_function = int(const image_descriptor*, std::intptr_t x, std::intptr_t y,
                                  std::size_t count, const float* red, const float* green,
                                  const float* blue, const float* alpha);
using write8_array_function = int();

// Clang and GCC can call all of the above in any table. For the rest, a plain call is right only
// from these callers, which may be GCC wherever Clang is not named:
//
//                    AVX10 tables                     SSE41 and SSE3 tables
//   read4            Clang with AVX but not AVX-512   Clang without AVX
//   read8            With AVX                         Without AVX, in 64 bits
//   write4           In 64 bits                       In 64 bits
//   write8           With AVX, in 64 bits             Without AVX, in 64 bits
//
// Where 32 bits are missing, the slot takes a fourth vector in a register, and the platform stops
// at three.
using read4_2d_function = four_pixels(const image_descriptor*, float4 x, float4 y);
using read4_3d_function = four_pixels(const image_descriptor*, float4 x, float4 y, float4 z);
using read8_2d_function = eight_pixels(const image_descriptor*, float8 x, float8 y);
using write4_function = void(const image_descriptor*, float4, float4, float4, float4,
                             int4 position);
using write8_function = void(const image_descriptor*, float8, float8, float8, float8,
                             int4 position);

enum class table_set { none, avx, sse, all };

// The list above as code: the tables in which the file being compiled can call a family directly.
// The answer differs from file to file, so each has a copy of its own. It goes by the file's flags,
// and cannot see a function's `target` attribute.
template <class Function>
static consteval table_set callable_tables() {
#ifdef __AVX__
  const table_set same_width = table_set::avx;
#else
  const table_set same_width = table_set::sse;
#endif
#if defined(__clang__) && !defined(__AVX512F__)
  const table_set four_lanes = same_width;
#else
  const table_set four_lanes = table_set::none;
#endif
  const bool in_64_bits = sizeof(void*) == 8;

  using std::is_same_v;
  if (is_same_v<Function, read4_2d_function>) return four_lanes;
  if (is_same_v<Function, read4_3d_function>) return four_lanes;
  if (is_same_v<Function, read8_2d_function>) {
    return in_64_bits || same_width == table_set::avx ? same_width : table_set::none;
  }
  if (is_same_v<Function, write4_function>) return in_64_bits ? table_set::all : table_set::none;
  if (is_same_v<Function, write8_function>) return in_64_bits ? same_width : table_set::none;
  return table_set::all;
}

}  // namespace dorvex
