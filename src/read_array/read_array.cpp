// The line reads. Four samplers have paths of their own; the rest go group by group through the
// four-lane read.
#include <cstddef>
#include <cstdint>

#include "frame/buffers.h"
#include "frame/entry_points.h"
#include "read_array/classify.h"
#include "read_array/diagonal_walk.h"
#include "read_array/fixed_row.h"
#include "read_array/general.h"
#include "read_array/line.h"
#include "read_array/nearest_border.h"
#include "read_array/output.h"
#include "read_array/row_walk.h"

namespace dorvex::DORVEX_BUILD {
namespace {

// Each entry point packs its arguments into a `line`, wraps the caller's buffers as an `Output`
// and passes both to read_line, which picks a strategy from the sampler at compile time. For
// unnormalized linear reads that clamp, read_linear then picks a path from the line's geometry at
// run time, once per call.
template <sampler S, class Output>
DORVEX_INLINE void read_linear(line points, Output output) {
  if constexpr (S.address == clamp_edge) {
    // Every path samples from this origin. It also takes the place of NaN.
    points.origin = min(points.origin, splat(0x1p30f));
  } else if (misses_image(points)) {
    // On a row 8 texels wide, a line from x = 8.5 to x = 12 ends here, since 8 <= 8.5 - 0.5.
    return fill(output, {0, points.groups()});
  }

  // Steps (1, 0) and (1, 1) can walk, (0.5, 0) can keep its row, and (1, 0.5) is general.
  switch (classify(points)) {
    case line_path::general: return read_general<S>(points, output);
    case line_path::fixed_row: return read_fixed_row<S>(points, output);
    case line_path::row_walk: return walk_row<S>(points, output);
    case line_path::diagonal_walk: return walk_diagonal<S>(points, output);
  }
}

template <sampler S, class Output>
DORVEX_INLINE int read_line(const line& points, Output output) {
  // With a count of zero, last_position would name the point before `start`, and the tests below
  // would judge a point that is not on the line.
  if (points.groups() == 0) return 0;

  constexpr bool linear = S.filter == filter_mode::linear;
  if constexpr (!linear && S.address == clamp) {
    read_nearest_border<S>(points, output);
  } else if constexpr (linear && !S.normalized && S.address != clamp_none) {
    // read_linear treats every mode but clamp_edge as clamp to border, so clamp_none must stay
    // out.
    read_linear<S>(points, output);
  } else {
    for (cursor at(points); at.on_line(); at.advance()) store_read4<S>(at, output);
  }
  return 0;
}

}  // namespace

// Buffers need room for `count` rounded up to a multiple of four: a count of 5 stores 8 pixels.
#define DORVEX_READ_ARRAY(index, stem, name)                                               \
  int DORVEX_ENTRY(row, name##_##stem)(const image_descriptor* image, std::int32_t start,  \
                                       std::size_t count, float4 origin, float4 step,      \
                                       float* pixels) {                                    \
    return read_line<sampler_at(index)>({image, start, count, origin, step},               \
                                        pixel_array<float>{pixels});                       \
  }                                                                                        \
  int DORVEX_ENTRY(transposed, name##_##stem)(                                             \
      const image_descriptor* image, std::int32_t start, std::size_t count, float4 origin, \
      float4 step, float* red, float* green, float* blue, float* alpha) {                  \
    return read_line<sampler_at(index)>({image, start, count, origin, step},               \
                                        channel_planes<float>{red, green, blue, alpha});   \
  }

DORVEX_MEMBERS_ff(DORVEX_READ_ARRAY, read_array_2d_ff)

}  // namespace dorvex::DORVEX_BUILD
