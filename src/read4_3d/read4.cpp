// The four-lane 3D reads. They look for no runs and skip no axis, so no lane affects another.
#include "frame/axis_rules.h"
#include "frame/blend.h"
#include "frame/entry_points.h"
#include "frame/fetch.h"

namespace dorvex::DORVEX_BUILD {
namespace {

// Samples four lanes from a 3D image and arranges the result for either layout. The sampler's
// filter picks nearest or trilinear at compile time. Nearest turns each coordinate into one index
// and fetches once, while trilinear blends two slices in the plane and then mixes them along z.
template <sampler S>
DORVEX_INLINE four_pixels sample_nearest(const image_descriptor& image, float4 x, float4 y,
                                         float4 z) {
  const int4 columns = nearest_index<S>(x, extent_of(image, x_axis));
  const int4 rows = nearest_index<S>(y, extent_of(image, y_axis));
  const int4 slices = nearest_index<S>(z, extent_of(image, z_axis));
  // Under clamp to border an index outside the image is negative, and OR keeps the sign: column 3,
  // row -1 and slice 2 give -1. One such lane sends all four through the masked fetch.
  if (S.address == clamp && any(columns | rows | slices)) {
    return fetch<fetch_path::masked>(image, columns, rows, slices);
  }
  return fetch<fetch_path::gather>(image, columns, rows, slices);
}

template <sampler S>
DORVEX_INLINE four_pixels sample_trilinear(const image_descriptor& image, float4 x, float4 y,
                                           float4 z) {
  // Settled by the address mode alone, so border reads pay for the mask even when every tap is
  // inside.
  constexpr fetch_path path = S.address == clamp ? fetch_path::masked : fetch_path::gather;
  const footprint around = footprint_at<S>(image, x, y);
  const taps slices = linear_taps<S>(z, extent_of(image, z_axis));
  // Both slices use the same footprint, so columns, rows and their weights are worked out once.
  const four_pixels front = blend<path>(image, around, {}, slices.low);
  const four_pixels back = blend<path>(image, around, {}, slices.high);
  // Each lane has its own z weight, spread over its pixel's channels. A weight of 0.25 gives three
  // quarters of the front slice and one quarter of the back.
  return lerp(front, back, per_pixel(slices.weight));
}

template <sampler S>
DORVEX_INLINE four_pixels sample_3d(const image_descriptor& image, float4 x, float4 y, float4 z) {
  if constexpr (S.filter == filter_mode::linear) {
    return sample_trilinear<S>(image, x, y, z);
  } else {
    return sample_nearest<S>(image, x, y, z);
  }
}

}  // namespace

#define DORVEX_READ4(index, stem, table)                                                       \
  four_pixels DORVEX_ENTRY(table, read4_3d_ff_##stem)(const image_descriptor* image, float4 x, \
                                                      float4 y, float4 z) {                    \
    return arrange<layout::table>(sample_3d<sampler_at(index)>(*image, x, y, z));              \
  }

DORVEX_MEMBERS_ff(DORVEX_READ4, row)
DORVEX_MEMBERS_ff(DORVEX_READ4, transposed)

}  // namespace dorvex::DORVEX_BUILD
