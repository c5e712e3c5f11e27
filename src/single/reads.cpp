// Single-lane reads. The lanes of a coordinate are its axes, so each rule runs once for all of
// them.
#include <type_traits>

#include "frame/axis_rules.h"
#include "frame/entry_points.h"
#include "frame/texel.h"

namespace dorvex::DORVEX_BUILD {
namespace {

// The axes that a read samples, and whether lane 2 picks a layer.
struct shape {
  int axes;
  bool layered;
};

constexpr shape image_1d{1, false}, image_2d{2, false}, image_3d{3, false};
constexpr shape array_1d{1, true}, array_2d{2, true};

template <shape Shape>
DORVEX_INLINE bool any_axis(int4 mask) {
  return (sign_bits(mask) & ((1 << Shape.axes) - 1)) != 0;
}

template <class Result>
DORVEX_INLINE Result convert(pixel texel) {
  if constexpr (std::is_same_v<Result, float4>) {
    return to_float(texel);
  } else if constexpr (std::is_same_v<Result, uint4>) {
    return bits_as<uint4>(imax(texel, splat(0)));
  } else {
    return texel;
  }
}

template <shape Shape>
DORVEX_INLINE int layer_at(const image_descriptor& image, float4 coordinate) {
  return Shape.layered ? layer_of(coordinate, image) : 0;
}

template <shape Shape>
DORVEX_INLINE int layer_at(const image_descriptor& image, int4 coordinate) {
  return Shape.layered ? clamp_to(coordinate, image.max_index)[z_axis] : 0;
}

template <class Result, shape Shape, address_mode Mode>
DORVEX_INLINE Result read_texel(const image_descriptor& image, int4 index, int layer) {
  if (Mode == clamp && any_axis<Shape>(index)) return Result{};
  const int slice = Shape.axes == 3 ? index[z_axis] : layer;
  return convert<Result>(texel_at(address_of(image, index[x_axis], index[y_axis], slice)));
}

template <axis Axis>
DORVEX_INLINE address offset_along(const image_descriptor& image, int4 index) {
  return offset_of(image, Axis == x_axis ? index[x_axis] : 0, Axis == y_axis ? index[y_axis] : 0,
                   Axis == z_axis ? index[z_axis] : 0);
}

// Blends along the first `Axes` axes, x innermost, in the row, slice or volume that begins at
// `origin`. An axis whose taps coincide is not blended. With `Masked`, a texel, row or slice at a
// negative index is the border colour as a whole, and nothing in it is read or blended.
template <int Axes, bool Masked>
DORVEX_INLINE float4 blend_axes(const image_descriptor& image, const taps& around, address origin) {
  if constexpr (Axes == 0) {
    return to_float(texel_at(origin));
  } else {
    constexpr auto along = static_cast<axis>(Axes - 1);
    const auto value_at = [&](int4 index) __attribute__((always_inline)) {
      if (Masked && index[along] < 0) return border_colour();
      return blend_axes<Axes - 1, Masked>(image, around,
                                          origin + offset_along<along>(image, index));
    };
    const float4 low = value_at(around.low);
    if (around.low[along] == around.high[along]) return low;
    return lerp(low, value_at(around.high), around.weight[along]);
  }
}

template <shape Shape, sampler S>
DORVEX_INLINE float4 read_linear(const image_descriptor& image, float4 coordinate) {
  const taps around = linear_taps<S>(coordinate, extent_of(image));
  // In a 1D read y only picks the row, and never makes it the border.
  const int row = Shape.axes == 1 && !Shape.layered ? imax(around.low, splat(0))[y_axis] : 0;
  const address origin = address_of(image, 0, row, layer_at<Shape>(image, coordinate));
  if (S.address == clamp && any_axis<Shape>(around.low | around.high)) {
    // Nor does a 1D read blend the border with itself, so no coordinate gives it NaN.
    if (Shape.axes == 1 && any_axis<Shape>(around.low & around.high)) return border_colour();
    return blend_axes<Shape.axes, true>(image, around, origin);
  }
  return blend_axes<Shape.axes, false>(image, around, origin);
}

template <class Result, shape Shape, sampler S>
DORVEX_INLINE Result read(const image_descriptor& image, float4 coordinate) {
  if constexpr (S.filter == filter_mode::linear) {
    return read_linear<Shape, S>(image, coordinate);
  } else {
    const int4 index = nearest_index<S>(coordinate, extent_of(image));
    return read_texel<Result, Shape, S.address>(image, index, layer_at<Shape>(image, coordinate));
  }
}

template <class Result, shape Shape, sampler S>
DORVEX_INLINE Result read(const image_descriptor& image, int4 coordinate) {
  const int4 index = confine<S.address>(coordinate, image.max_index);
  return read_texel<Result, Shape, S.address>(image, index, layer_at<Shape>(image, coordinate));
}

}  // namespace

#define DORVEX_READ(index, stem, table, name, result_type, shape, coordinate_type) \
  result_type DORVEX_ENTRY(table, name##_##stem)(const image_descriptor* image,    \
                                                 coordinate_type coordinate) {     \
    return read<result_type, shape, sampler_at(index)>(*image, coordinate);        \
  }

// clang-format off
DORVEX_MEMBERS_ff_1d   (DORVEX_READ, transposed, read_1d_ff,     float4, image_1d, float4)
DORVEX_MEMBERS_ff_1d   (DORVEX_READ, transposed, read_1d_arr_ff, float4, array_1d, float4)

#define DORVEX_READS_OF(prefix, shape)                                                  \
  DORVEX_MEMBERS_ff      (DORVEX_READ, transposed, prefix##_ff, float4, shape, float4)  \
  DORVEX_MEMBERS_if_uf   (DORVEX_READ, transposed, prefix##_if, int4,   shape, float4)  \
  DORVEX_MEMBERS_if_uf   (DORVEX_READ, transposed, prefix##_uf, uint4,  shape, float4)  \
  DORVEX_MEMBERS_fi_ii_ui(DORVEX_READ, transposed, prefix##_fi, float4, shape, int4)    \
  DORVEX_MEMBERS_fi_ii_ui(DORVEX_READ, transposed, prefix##_ii, int4,   shape, int4)    \
  DORVEX_MEMBERS_fi_ii_ui(DORVEX_READ, transposed, prefix##_ui, uint4,  shape, int4)
// clang-format on

DORVEX_READS_OF(read_2d, image_2d)
DORVEX_READS_OF(read_3d, image_3d)
DORVEX_READS_OF(read_2d_arr, array_2d)

DORVEX_READ(18, unnormalized_linear_clamp_edge, row, read_2d_ff, float4, image_2d, float4)

}  // namespace dorvex::DORVEX_BUILD
