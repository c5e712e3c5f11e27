// One function type for each family of slots.
#pragma once

#include <cstddef>
#include <cstdint>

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

// The rest depend on how the caller is compiled: it must be Clang, with -mavx for the AVX10 tables
// and without it for the others. In 32 bits, write4, write8 and the SSE tables' read8 also take a
// fourth vector in a register, where the platform stops at three, so a plain call is not enough.
using read4_2d_function = four_pixels(const image_descriptor*, float4 x, float4 y);
using read4_3d_function = four_pixels(const image_descriptor*, float4 x, float4 y, float4 z);
using read8_2d_function = eight_pixels(const image_descriptor*, float8 x, float8 y);
using write4_function = void(const image_descriptor*, float4, float4, float4, float4,
                             int4 position);
using write8_function = void(const image_descriptor*, float8, float8, float8, float8,
                             int4 position);

}  // namespace dorvex
