// Stand-ins for compiled kernels: each produces one row of a result by calling a slot directly.
// Each looks its slot up itself, so that the host can check that it is compiled to match.
#pragma once

#include "dorvex/host.h"

namespace dorvex::bench {

// Pixel k is sampled at origin + step * k.
struct row_task {
  const image_descriptor* image;
  float4 origin, step;
  int width;
  layout arrangement;
  float* outputs[4];  // The four planes, or the pixels in the first.
};

template <class Function>
using kernel_function = void(const host::plugin&, slot<Function>, row_task);

struct kernels {
  kernel_function<read_ff_function>* one_lane;
  kernel_function<read4_2d_function>* four_lanes;
  kernel_function<read4_3d_function>* four_lanes_3d;
  kernel_function<read8_2d_function>* eight_lanes;
};

extern const kernels avx_kernels;
extern const kernels sse_kernels;

}  // namespace dorvex::bench
