// How the paths of a line read produce a group. `Output` is a buffer of either layout.
#pragma once

#include <cstddef>

#include "frame/buffers.h"
#include "frame/entry_points.h"
#include "read_array/line.h"

namespace dorvex::DORVEX_BUILD {

template <class Output>
DORVEX_INLINE void store_pixels(Output output, std::size_t group, four_pixels pixels) {
  output.store(group, arrange<Output::arrangement>(pixels));
}

template <class Output>
DORVEX_INLINE void store_border(Output output, std::size_t group) {
  output.store(group, four_pixels{});
}

// Gives every point of the groups one colour.
template <class Output>
DORVEX_INLINE void fill(Output output, group_range groups, float4 colour = {}) {
  const four_pixels value = arrange<Output::arrangement>(four_times(colour));
  for (std::size_t group = groups.begin; group < groups.end; ++group) output.store(group, value);
}

// Stores `blend(locate())` for each group from the cursor on, for as long as `accept(locate())`.
// The taps are located one group ahead, so that a group's loads never wait for their addresses.
template <class Output, class Locate, class Accept, class Blend>
DORVEX_INLINE void blend_while(cursor& at, Output output, Locate locate, Accept accept,
                               Blend blend) {
  for (auto next = locate(); at.on_line() && accept(next);) {
    const auto current = next;
    const std::size_t group = at.group;
    at.advance();
    next = locate();
    store_pixels(output, group, blend(current));
  }
}

// Hands a group to the four-lane read of the same sampler, layout and build.
template <sampler S, class Output>
DORVEX_INLINE void store_read4(const line& points, Output output, std::size_t group, float4 x,
                               float4 y) {
  output.store(group, read4_2d<Output::arrangement, S>(points.image, x, y));
}

template <sampler S, class Output>
DORVEX_INLINE void store_read4(const cursor& at, Output output) {
  store_read4<S>(at.points, output, at.group, at.x(), at.y());
}

}  // namespace dorvex::DORVEX_BUILD
