// A line of sample points, taken in groups of four, and the ways to move along it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "dorvex/descriptor.h"
#include "frame/axis_rules.h"

namespace dorvex::DORVEX_BUILD {

// The groups from `begin` up to, but without, `end`.
struct group_range {
  std::size_t begin, end;
};

DORVEX_INLINE std::size_t earlier(std::size_t a, std::size_t b) { return a < b ? a : b; }
DORVEX_INLINE std::size_t later(std::size_t a, std::size_t b) { return a > b ? a : b; }

// Point k lies at origin + step * position, where its position is start + k.
struct line {
  const image_descriptor* image;
  std::int32_t start;
  std::size_t count;
  float4 origin, step;

  // The last group is produced whole, with up to three points past `count`.
  DORVEX_INLINE std::size_t groups() const { return (count + 3) / 4; }

  // Positions wrap around at 32 bits.
  DORVEX_INLINE std::int32_t position(std::size_t point) const {
    return static_cast<std::int32_t>(static_cast<std::size_t>(start) + point);
  }

  DORVEX_INLINE std::int32_t last_position() const { return position(count - 1); }

  // Whether the last group ends at or before position `limit`, without wrapping on the way.
  DORVEX_INLINE bool ends_by(std::int32_t limit) const {
    const std::int64_t room = std::int64_t{limit} - start + 1;
    return room > 0 && groups() <= static_cast<std::uint64_t>(room) / 4;
  }

  DORVEX_INLINE float4 positions(std::size_t group) const {
    return to_float(wrapping_add(splat(position(4 * group)), image->lane_constants->lane_ids));
  }

  // One coordinate of four points.
  DORVEX_INLINE float4 along(axis which, float4 positions) const {
    return origin[which] + step[which] * positions;
  }

  // All coordinates of one point.
  DORVEX_INLINE float4 point(std::int32_t position) const {
    return origin + step * to_float(splat(position));
  }

  // An origin whose fraction is below this bound counts as keeping it for `points` whole steps.
  DORVEX_INLINE float4 exactness_bound(std::int32_t points) const {
    return image->lane_constants->one -
           abs(to_float(splat(points)) * 0x1p-23f, image->limit_constants->abs_mask);
  }
};

// Visits a line's groups in order. Its positions grow by float addition, so beyond 2^24 they are
// not those that `line::positions` forms afresh.
struct cursor {
  line points;
  float4 positions, four;
  std::size_t group = 0;

  DORVEX_INLINE explicit cursor(const line& along)
      : points(along), positions(along.positions(0)), four(along.image->lane_constants->four) {}

  DORVEX_INLINE bool on_line() const { return group < points.groups(); }
  DORVEX_INLINE group_range rest() const { return {group, points.groups()}; }
  DORVEX_INLINE float4 x() const { return points.along(x_axis, positions); }
  DORVEX_INLINE float4 y() const { return points.along(y_axis, positions); }

  DORVEX_INLINE void advance() {
    ++group;
    positions += four;
  }
};

}  // namespace dorvex::DORVEX_BUILD
