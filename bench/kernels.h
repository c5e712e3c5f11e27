// Stand-ins for compiled kernels: each produces one row of a result by calling a slot directly.
#pragma once

#include "dorvex/signatures.h"

namespace dorvex::bench {

// Pixel k is sampled at origin + step * k.
struct row_task {
  const image_descriptor* image;
  float4 origin, step;
  int width;
  layout arrangement;
  float* outputs[4];  // The four planes, or the pixels in the first.
};

struct kernels {
  void (*one_lane)(read_ff_function*, row_task);
  void (*four_lanes)(read4_2d_function*, row_task);
  void (*four_lanes_3d)(read4_3d_function*, row_task);
  void (*eight_lanes)(read8_2d_function*, row_task);
};

extern const kernels avx_kernels;
extern const kernels sse_kernels;

}  // namespace dorvex::bench
