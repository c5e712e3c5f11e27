// The eight-lane 2D reads: two four-lane reads, each of which chooses its own path.
#include "frame/conventions.h"
#include "frame/entry_points.h"
#include "frame/four_pixels.h"

namespace dorvex::DORVEX_BUILD {
namespace {

// Splits eight lanes into two halves, sends each through the four-lane entry point of the same
// layout and sampler, and joins the two results in the order that the layout needs.
template <layout Layout, sampler S>
DORVEX_INLINE eight_pixels read8(const image_descriptor& image, float8 x, float8 y) {
  const four_pixels low = read4_2d<Layout, S>(&image, piece<0>(x), piece<0>(y));
  const four_pixels high = read4_2d<Layout, S>(&image, piece<1>(x), piece<1>(y));
  if constexpr (Layout == layout::row) {
    return {{piece<0>(low), piece<1>(low), piece<2>(low), piece<3>(low),  //
             piece<0>(high), piece<1>(high), piece<2>(high), piece<3>(high)}};
  } else {
    // Transposed halves hold one channel per piece, so the halves alternate: the first channel of
    // lanes 0 to 3 is followed by the same channel of lanes 4 to 7.
    return {{piece<0>(low), piece<0>(high), piece<1>(low), piece<1>(high),  //
             piece<2>(low), piece<2>(high), piece<3>(low), piece<3>(high)}};
  }
}

}  // namespace

#define DORVEX_READ8(index, stem, table)                       \
  DORVEX_DEFINE_READ8(DORVEX_ENTRY(table, read8_2d_ff_##stem), \
                      (read8<layout::table, sampler_at(index)>))

DORVEX_MEMBERS_ff(DORVEX_READ8, row)
DORVEX_MEMBERS_ff(DORVEX_READ8, transposed)

}  // namespace dorvex::DORVEX_BUILD
