// The work that is timed. Every job produces one whole result, row by row.
#pragma once

#include <functional>
#include <opencv2/core.hpp>

#include "dorvex/host.h"
#include "kernels.h"

namespace dorvex::bench {

// Result pixel (x, y) is sampled at origin + x * across + y * down.
struct mapping {
  float4 origin, across, down;
  int narrowing = 1;  // The result is this many times narrower than the image.
};

// Produces the rows from `first` up to `end`.
using job = std::function<void(int first, int end)>;

// A square image of random texels, its copy in floats, and room for a result of the same size.
class workbench {
public:
  explicit workbench(int side);

  [[nodiscard]] int side() const { return side_; }

  job memcpy_rows();
  job warp_affine(address_mode address, mapping by);

  job line_reads(const host::plugin& plugin, layout table, sampler with, mapping by);
  job row_writes(const host::plugin& plugin, layout table);

  // `kernel` calls the slot for every pixel or group. A 3D read sees the image as 8 slices.
  template <class Function>
  job kernel_reads(kernel_function<Function>* kernel, const host::plugin& plugin,
                   slot<Function> read, layout table, mapping by, bool as_volume = false) {
    return each_row(table, by, [=, this](row_task task, int) {
      if (as_volume) task.image = &volume_;
      kernel(plugin, read, task);
    });
  }

private:
  job each_row(layout table, mapping by, std::function<void(const row_task&, int y)> produce);

  int side_;
  cv::Mat texels_, floats_, result_;
  image_descriptor image_, volume_;
};

}  // namespace dorvex::bench
