// Single-lane reads. The lanes of a coordinate are its axes, so each rule runs just once.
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

template <shape Shape>
DORVEX_INLINE address address_in(const image_descriptor& image, int4 index, int layer) {
  return address_of(image, index_in(index, x_axis), index_in(index, y_axis),
                    Shape.axes == 3 ? index[z_axis] : layer);
}

template <class Result, shape Shape, address_mode Mode>
DORVEX_INLINE Result read_texel(const image_descriptor& image, int4 index, int layer) {
  if (Mode == clamp && any_axis<Shape>(index)) return Result{};
  return convert<Result>(texel_at(address_in<Shape>(image, index, layer)));
}

// A linear sample's taps as the blend uses them. Each mask has one bit for each axis.
struct cell {
  address to_high[3];  // The distance from the low tap to the high one.
  float4 weight;
  int same_taps;
  int low_outside = 0, high_outside = 0;
};

// Blends along the first `Axes` axes, x innermost, from the low corner at `corner`. An axis whose
// taps coincide is not blended. A texel, row or slice that is outside is the border colour as a
// whole: nothing in it is read or blended.
template <int Axes>
DORVEX_INLINE float4 blend_axes(const cell& around, address corner) {
  if constexpr (Axes == 0) {
    return to_float(texel_at(corner));
  } else {
    constexpr int along = Axes - 1;
    const float4 low =
        has_bit(around.low_outside, along) ? border_colour() : blend_axes<along>(around, corner);
    if (has_bit(around.same_taps, along)) [[unlikely]] {
      return low;
    }
    const float4 high = has_bit(around.high_outside, along)
                            ? border_colour()
                            : blend_axes<along>(around, corner + around.to_high[along]);
    return lerp(low, high, around.weight[along]);
  }
}

template <shape Shape, sampler S>
DORVEX_INLINE float4 read_linear(const image_descriptor& image, float4 coordinate) {
  auto [low, high, weight] = linear_taps<S>(coordinate, extent_of(image));
  // In a 1D read y is never the border. It only picks the row, and in an array not even that.
  if (Shape.axes == 1) low[y_axis] = Shape.layered ? 0 : imax(low, splat(0))[y_axis];
  const address corner = address_in<Shape>(image, low, layer_at<Shape>(image, coordinate));

  // Only repeat can put the high tap anywhere but next to the low one.
  const int4 apart = S.address == clamp_repeat ? wrapping_subtract(high, low) : splat(1);
  cell around{{offset_of(image, apart[x_axis], 0, 0), offset_of(image, 0, apart[y_axis], 0),
               offset_of(image, 0, 0, apart[z_axis])},
              weight,
              sign_bits(low == high)};
  if (S.address != clamp || !any_axis<Shape>(low | high)) {
    return blend_axes<Shape.axes>(around, corner);
  }

  // A 1D read does not blend the border with itself, so no coordinate gives it NaN.
  if (Shape.axes == 1 && any_axis<Shape>(low & high)) return border_colour();
  around.low_outside = sign_bits(low);
  around.high_outside = sign_bits(high);
  return blend_axes<Shape.axes>(around, corner);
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
