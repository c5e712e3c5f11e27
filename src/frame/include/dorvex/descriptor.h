// The record that describes an image to the slots, and the two blocks of constants it points to.
// The host owns all three; the library only reads them and checks nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dorvex/vectors.h"

namespace dorvex {

// Four signed 32-bit channels: R, G, B, A.
using pixel = int4;

// A default-constructed block holds the values that the library relies on.
struct lane_constant_block {
  float4 unused_0[3]{};
  float4 half{0.5f, 0.5f, 0.5f, 0.5f};
  float4 unused_64[2]{};
  float4 one{1.0f, 1.0f, 1.0f, 1.0f};
  float4 rint_limit{0x1p23f, 0x1p23f, 0x1p23f, 0x1p23f};  // Anything from 2^23 to 2^31.
  float4 unused_128[4]{};
  int4 lane_ids{0, 1, 2, 3};
  float4 unused_208[3]{};
  float4 four{4.0f, 4.0f, 4.0f, 4.0f};
};

struct limit_constant_block {
  float4 unused_0{};
  // Hosts put 2^31 or the float below it here; writes saturate exactly with either.
  float4 int_limit{0x1p31f, 0x1p31f, 0x1p31f, 0x1p31f};
  float4 unused_32[8]{};
  int4 abs_mask{INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
};

// The lanes of `max_index` and `size` are x, y, and z or the layer.
struct image_descriptor {
  int4 max_index;
  float4 size;               // Exactly max_index + 1 on an axis; not negative in the other lanes.
  std::int64_t row_pitch;    // In bytes: a multiple of 16, below 2^32.
  std::int64_t slice_pitch;  // Likewise.
  void* data;                // Pixel (0, 0, 0), 16-byte aligned.
  const lane_constant_block* lane_constants;
  const limit_constant_block* limit_constants;
};

static_assert(offsetof(lane_constant_block, half) == 48);
static_assert(offsetof(lane_constant_block, one) == 96);
static_assert(offsetof(lane_constant_block, rint_limit) == 112);
static_assert(offsetof(lane_constant_block, lane_ids) == 192);
static_assert(offsetof(lane_constant_block, four) == 256);

static_assert(offsetof(limit_constant_block, int_limit) == 16);
static_assert(offsetof(limit_constant_block, abs_mask) == 160);

static_assert(alignof(image_descriptor) == 16);
static_assert(offsetof(image_descriptor, max_index) == 0);
static_assert(offsetof(image_descriptor, size) == 16);
static_assert(offsetof(image_descriptor, row_pitch) == 32);
static_assert(offsetof(image_descriptor, slice_pitch) == 40);
static_assert(offsetof(image_descriptor, data) == 48);
static_assert(offsetof(image_descriptor, lane_constants) == (sizeof(void*) == 8 ? 56 : 52));
static_assert(offsetof(image_descriptor, limit_constants) == (sizeof(void*) == 8 ? 64 : 56));

}  // namespace dorvex
