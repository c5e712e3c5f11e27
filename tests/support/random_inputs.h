// Seeded inputs that favour the places where sampling goes wrong.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "reference/lines.h"
#include "support/guarded_image.h"

namespace dorvex::test {

// DORVEX_SEED, if it is set.
unsigned test_seed();

// The coordinates of a four-lane read: x, y and z of each lane.
using lane_coordinates = std::array<float4, 3>;

class random_inputs {
public:
  int between(int low, int high) { return std::uniform_int_distribution(low, high)(engine_); }
  bool one_in(int times) { return between(1, times) == 1; }
  std::int32_t bits() { return static_cast<std::int32_t>(engine_()); }

  template <class Items>
  const auto& pick(const Items& items) {
    return items[static_cast<std::size_t>(between(0, static_cast<int>(std::size(items)) - 1))];
  }

  // NaN, infinities, denormals, values around the powers of two that matter, and any bits at all.
  float hostile_float();
  std::int32_t hostile_int();

  // In texels: near an end of the axis, and often on a texel's centre or its edge, or just beside.
  float texel_coordinate(int length);

  // Anything for which the sampler defines the result.
  float coordinate(sampler with, int length);

  // Lanes that often share their rows and lie one or two columns apart.
  lane_coordinates lanes(sampler with, const guarded_image& image);

  // Lines in texels that pass through or near the image, most of them with whole or zero steps.
  // If `exact`, all their coordinates are multiples of 1/8.
  reference::line line(const guarded_image& image, bool exact);

  // Such a line with some of its numbers replaced by hostile ones.
  reference::line hostile_line(const guarded_image& image);

private:
  float fraction();
  float legal(sampler with, float texels, int length);

  std::mt19937 engine_{test_seed()};
};

}  // namespace dorvex::test
