// What the row walk and the diagonal walk share: where a line of whole-texel steps meets the image.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/axis_rules.h"
#include "read_array/line.h"
#include "read_array/output.h"

namespace dorvex::DORVEX_BUILD {

// The taps of a group's first point, with the axes as lanes. `classify` has seen that they fit.
DORVEX_INLINE taps walk_taps(const line& points, std::size_t group) {
  const taps origin = taps_around(points.origin);
  const auto position = static_cast<std::uint32_t>(points.position(4 * group));
  const int4 moved = bits_as<int4>(bits_as<uint4>(to_int(points.step)) * position);
  return {wrapping_add(origin.low, moved), wrapping_add(origin.high, moved), origin.weight};
}

// The first group at each stage of the line's way through the image, or the line's end.
struct crossing {
  std::size_t reaches;  // Some tap has come to the edge that the line enters by.
  std::size_t entered;  // Every tap has.
  std::size_t leaves;   // Some tap is beyond the other edge.
  std::size_t left;     // Every tap is.

  // The groups whose taps all lie inside the image.
  DORVEX_INLINE group_range run() const { return {entered, later(entered, leaves)}; }
};

DORVEX_INLINE crossing cross(const line& points, axis along) {
  const taps first = walk_taps(points, 0);
  const std::int64_t max_index = points.image->max_index[along];
  const std::int64_t step = to_int(points.step)[along];

  // A backward walk is a forward walk on the mirrored axis. A group's taps span `back` to `front`.
  const std::int64_t stride = step < 0 ? -step : step;
  const std::int64_t back = step < 0 ? max_index - first.high[along] : first.low[along];
  const std::int64_t front = back + 3 * stride + (first.high[along] - first.low[along]);

  const auto first_group_beyond = [&](std::int64_t tap, std::int64_t index) -> std::size_t {
    if (tap > index) return 0;
    if (stride == 0) return points.groups();
    // Both ends fit in 32 bits, so the 32-bit build needs no long division.
    const auto steps = static_cast<std::uint32_t>(index - tap) / static_cast<std::uint32_t>(stride);
    return earlier(steps / 4 + 1, points.groups());
  };
  return {first_group_beyond(front, -1), first_group_beyond(back, -1),
          first_group_beyond(front, max_index), first_group_beyond(back, max_index)};
}

// The groups that a walk does not read itself are sampled point by point.
template <sampler S, class Output>
DORVEX_INLINE void sample_groups(const line& points, Output output, group_range groups) {
  for (std::size_t group = groups.begin; group < groups.end; ++group) {
    const float4 positions = points.positions(group);
    store_read4<S>(points, output, group, points.along(x_axis, positions),
                   points.along(y_axis, positions));
  }
}

}  // namespace dorvex::DORVEX_BUILD
