/*
 * Builds the jobs that fill a workbench's one result from its random image, by `memcpy`, OpenCV or
 * a plugin's slots. `each_row` turns a producer of single rows into a job over a range of rows,
 * and works out where a row is sampled and stored; only the OpenCV job does without it. Jobs keep
 * a pointer to the workbench, so it must stay in place as long as they may run.
 */
#include "jobs.h"

#include <cstring>
#include <opencv2/imgproc.hpp>

namespace dorvex::bench {

// The descriptors point into `texels_`, so it has to be declared before them. The volume is the
// same memory cut into slices: a side of 512 gives 512 x 64 x 8.
workbench::workbench(int side)
    : side_(side),
      texels_(side, side, CV_32SC4),
      result_(cv::Mat::zeros(side, side, CV_32FC4)),
      image_(host::describe(texels_.data, {side, side})),
      volume_(host::describe(texels_.data, {side, side / 8, 8})) {
  cv::randu(texels_, cv::Scalar::all(0), cv::Scalar::all(1 << 16));
  texels_.convertTo(floats_, CV_32FC4);
}

job workbench::memcpy_rows() {
  // Texels and result pixels both take 16 bytes, so the step of one is the row length of the
  // other.
  return each_row(layout::row, {}, [this](const row_task& task, int y) {
    std::memcpy(task.outputs[0], texels_.ptr(y), texels_.step);
  });
}

job workbench::warp_affine(address_mode address, mapping by) {
  // OpenCV has its texel centres on the integers.
  const cv::Matx23f matrix(by.across[0], by.down[0], by.origin[0] - 0.5f,  //
                           by.across[1], by.down[1], by.origin[1] - 0.5f);
  const int border = address == address_mode::clamp ? cv::BORDER_CONSTANT : cv::BORDER_REPLICATE;
  // Ignores the range and makes the whole result, so this job suits one thread only.
  return [=, this](int, int) {
    // The matrix already leads from result to image, as the inverse flag says. `result_` has the
    // right size and type, so OpenCV keeps its memory, to which the descriptor in `row_writes`
    // points.
    cv::warpAffine(floats_, result_, matrix, result_.size(),
                   cv::INTER_LINEAR + cv::WARP_INVERSE_MAP, border);
  };
}

job workbench::line_reads(const host::plugin& plugin, layout table, sampler with, mapping by) {
  // Looked up while the job is built, so the timed part holds only the calls.
  auto* to_pixels = plugin[row::read_array_2d_ff[with]];
  auto* to_planes = plugin[transposed::read_array_2d_ff[with]];
  const auto count = static_cast<std::size_t>(side_);
  return each_row(table, by, [=](const row_task& task, int) {
    const auto& out = task.outputs;
    table == layout::row
        ? to_pixels(task.image, 0, count, task.origin, task.step, out[0])
        : to_planes(task.image, 0, count, task.origin, task.step, out[0], out[1], out[2], out[3]);
  });
}

// This job runs the other way, from the float copy into the result's memory.
job workbench::row_writes(const host::plugin& plugin, layout table) {
  auto* from_pixels = plugin[row::write_array_2d_fi_clamp_none];
  auto* from_planes = plugin[transposed::write_array_2d_fi_clamp_none];
  const image_descriptor target = host::describe(result_.data, {side_, side_});
  const auto count = static_cast<std::size_t>(side_);
  return each_row(table, {}, [=, this](const row_task& task, int y) {
    // Finds the input at the same offset in `floats_` as the output has in `result_`.
    const auto in = [&](int channel) {
      return floats_.ptr<float>() + (task.outputs[channel] - result_.ptr<float>());
    };
    table == layout::row ? from_pixels(&target, 0, y, count, in(0))
                         : from_planes(&target, 0, y, count, in(0), in(1), in(2), in(3));
  });
}

job workbench::each_row(layout table, mapping by,
                        std::function<void(const row_task&, int y)> produce) {
  return [=, this, produce = std::move(produce)](int first, int end) {
    for (int y = first; y < end; ++y) {
      // Computed from `y` and not summed up row by row, so a range can start anywhere.
      row_task task{&image_,   by.origin + by.down * static_cast<float>(y),
                    by.across, side_ / by.narrowing,
                    table,     {}};
      for (int channel = 0; channel < 4; ++channel) {
        // With side 512 and y = 2, the pixels start at float 4096, and plane 1 at (512 + 2) * 512
        // = 263168.
        const int offset = table == layout::row ? 4 * y * side_ : (channel * side_ + y) * side_;
        task.outputs[channel] = result_.ptr<float>() + offset;
      }
      produce(task, y);
    }
  };
}

}  // namespace dorvex::bench
