// The general path of the linear line reads: every group is gathered and blended on both axes.
#pragma once

#include "frame/blend.h"
#include "read_array/line.h"
#include "read_array/output.h"

namespace dorvex::DORVEX_BUILD {

// Whether every lane has both taps outside on one axis or the other.
DORVEX_INLINE bool wholly_border(const footprint& around) {
  return all((around.columns.low & around.columns.high) | (around.rows.low & around.rows.high));
}

template <sampler S, class Output>
[[gnu::noinline]] void read_general(const line& points, Output output) {
  // A copy, or every store would force the fields to be loaded again.
  const image_descriptor image = *points.image;
  cursor at(points);
  const auto locate = [&]() DORVEX_INLINE_LAMBDA { return footprint_at<S>(image, at.x(), at.y()); };
  const auto inside = [](const footprint& around) {
    return S.address == clamp_edge || !touches_border(around);
  };
  const auto gather = [&](const footprint& around) DORVEX_INLINE_LAMBDA {  //
    return blend<fetch_path::gather>(image, around);
  };

  if constexpr (S.address == clamp_edge) {
    blend_while(at, output, locate, inside, gather);
  } else {
    // The line approaches the image, enters it, crosses it and leaves it, each at most once. A
    // point that is not finite comes out as NaN where it is blended and as zero where it is not.
    for (; at.on_line() && wholly_border(locate()); at.advance()) store_border(output, at.group);
    for (; at.on_line() && !inside(locate()); at.advance()) {
      store_pixels(output, at.group, blend<fetch_path::masked>(image, locate()));
    }
    blend_while(at, output, locate, inside, gather);
    for (; at.on_line() && !wholly_border(locate()); at.advance()) {
      store_pixels(output, at.group, blend<fetch_path::masked>(image, locate()));
    }
    fill(output, at.rest());
  }
}

}  // namespace dorvex::DORVEX_BUILD
