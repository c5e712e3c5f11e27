// Compiled twice, with and without AVX, so everything here has internal linkage.
#include "kernels.h"

#include <cstddef>
#include <cstring>

namespace dorvex::bench {
namespace {

template <class Lanes>
Lanes along(const row_task& task, int axis, Lanes positions) {
  // With origin 0.5 and step 0.7, positions 4 to 7 give 3.3, 4.0, 4.7 and 5.4.
  return task.origin[axis] + task.step[axis] * positions;
}

// Calls `read(positions)` for each group of lanes along the row, and stores what it returns.
template <class Lanes, class Read>
void fill_row(const row_task& task, Lanes positions, Read read) {
  constexpr std::size_t lanes = sizeof(Lanes) / sizeof(float);
  const auto width = static_cast<std::size_t>(task.width);
  // Whole groups are stored, so the width must be a multiple of the lanes. A width of 510 with
  // four lanes would write two pixels past the row.
  for (std::size_t x = 0; x < width; x += lanes, positions += float{lanes}) {
    const auto result = read(positions);
    if (task.arrangement == layout::row) {
      std::memcpy(task.outputs[0] + 4 * x, &result, sizeof result);
    } else {
      for (std::size_t channel = 0; channel < 4; ++channel) {
        // The result is four vectors in a row, one for each channel.
        std::memcpy(task.outputs[channel] + x, reinterpret_cast<const Lanes*>(&result) + channel,
                    sizeof(Lanes));
      }
    }
  }
}

// Stores whole pixels in the first output whatever the arrangement says, so callers pass
// `layout::row`.
void one_lane(const host::plugin& plugin, slot<read_ff_function> which, row_task task) {
  auto* read = plugin[which];
  auto* pixels = reinterpret_cast<float4*>(task.outputs[0]);
  float4 position{};
  // Adding to the vector raises all its components, so each axis advances by its own step.
  for (int x = 0; x < task.width; ++x, position += 1.0f) {
    pixels[x] = read(task.image, task.origin + task.step * position);
  }
}

void four_lanes(const host::plugin& plugin, slot<read4_2d_function> which, row_task task) {
  auto* read = plugin[which];
  fill_row(task, float4{0, 1, 2, 3},
           [&](float4 at) { return read(task.image, along(task, 0, at), along(task, 1, at)); });
}

void four_lanes_3d(const host::plugin& plugin, slot<read4_3d_function> which, row_task task) {
  auto* read = plugin[which];
  fill_row(task, float4{0, 1, 2, 3}, [&](float4 at) {
    return read(task.image, along(task, 0, at), along(task, 1, at), along(task, 2, at));
  });
}

void eight_lanes(const host::plugin& plugin, slot<read8_2d_function> which, row_task task) {
  auto* read = plugin[which];
  fill_row(task, float8{0, 1, 2, 3, 4, 5, 6, 7},
           [&](float8 at) { return read(task.image, along(task, 0, at), along(task, 1, at)); });
}

}  // namespace

// The macro must expand to a name that kernels.h declares `extern`; that declaration gives this
// constant external linkage. The order is that of the struct's fields.
const kernels DORVEX_VARIANT{one_lane, four_lanes, four_lanes_3d, eight_lanes};

}  // namespace dorvex::bench
