// Building descriptors. The library checks nothing, so the host checks everything here.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "dorvex/host.h"

namespace dorvex::host {
namespace {

// Descriptors point to these two blocks, whose static storage outlasts any descriptor.
constexpr lane_constant_block lane_constants;
constexpr limit_constant_block limit_constants;
constexpr std::int64_t pixel_bytes = sizeof(pixel);
constexpr std::int64_t pitch_limit = std::int64_t{1} << 32;

void require(bool condition, const std::string& otherwise) {
  if (!condition) throw std::invalid_argument(otherwise);
}

void check_size(image_size size) {
  for (const int length : {size.width, size.height, size.depth}) {
    require(length > 0, "the image is empty: an axis has " + std::to_string(length) + " texels");
    // The descriptor also holds the size as floats. 16777217 would round to 16777216 and is
    // refused, while 16777218 passes. Comparing in 64 bits keeps the largest `int`, which rounds
    // up, from overflowing.
    require(static_cast<std::int64_t>(static_cast<float>(length)) == length,
            "an axis of " + std::to_string(length) + " texels has no exact size as a float");
  }
}

void check_pitch(const std::string& name, std::int64_t pitch, std::int64_t at_least) {
  const std::string subject = "the " + name + " pitch " + std::to_string(pitch);
  require(pitch % pixel_bytes == 0, subject + " is not a multiple of 16");
  // `at_least` is 0 or more, so this also refuses negative pitches.
  require(pitch >= at_least, subject + " is less than " + std::to_string(at_least));
  require(pitch < pitch_limit, subject + " is not below 2^32");
}

}  // namespace

image_descriptor describe(void* pixels, image_size size) {
  check_size(size);
  const std::int64_t row_pitch = size.width * pixel_bytes;
  // Must come before the multiplication below: a pitch under 2^32 times a height under 2^31 fits
  // 64 bits.
  check_pitch("row", row_pitch, 0);
  return describe(pixels, size, row_pitch, size.depth > 1 ? row_pitch * size.height : 0);
}

image_descriptor describe(void* pixels, image_size size, std::int64_t row_pitch,
                          std::int64_t slice_pitch) {
  check_size(size);
  require(pixels != nullptr, "the image has no pixels");
  const auto start = reinterpret_cast<std::uintptr_t>(pixels);
  require(start % pixel_bytes == 0, "the pixels are not 16-byte aligned");
  // With one row or one slice, the pitch to the next may be 0.
  const std::int64_t row_bytes = size.width * pixel_bytes;
  check_pitch("row", row_pitch, size.height > 1 ? row_bytes : 0);
  // The last row counts only its pixels, not its full pitch. Three rows of 2 pixels with a pitch
  // of 64 take 2 * 64 + 32 = 160 bytes.
  const std::int64_t slice_bytes = row_pitch * (size.height - 1) + row_bytes;
  check_pitch("slice", slice_pitch, size.depth > 1 ? slice_bytes : 0);
  const auto bytes = static_cast<std::uint64_t>(slice_pitch * (size.depth - 1) + slice_bytes);
  // The last byte must have an address. Subtracting on both sides keeps the test itself from
  // wrapping, as `bytes` is at least 16.
  require(bytes - 1 <= UINTPTR_MAX - start,
          "an image of " + std::to_string(bytes) + " bytes does not fit the address space");

  // The 1 in the fourth lane makes its highest index 0. An 8 x 8 image gets the indices 7, 7, 0,
  // 0.
  const int4 lengths{size.width, size.height, size.depth, 1};
  return {.max_index = lengths - 1,
          .size = __builtin_convertvector(lengths, float4),
          .row_pitch = row_pitch,
          .slice_pitch = slice_pitch,
          .data = pixels,
          .lane_constants = &lane_constants,
          .limit_constants = &limit_constants};
}

}  // namespace dorvex::host
