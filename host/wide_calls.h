// Callers for the slots whose convention depends on the instruction set. They take and return
// wide values through memory, so that code compiled either way can use them.
#pragma once

#include "dorvex/signatures.h"

namespace dorvex::host {

struct wide_calls {
  void (*read4_2d)(read4_2d_function*, const image_descriptor*, float4 x, float4 y, float* result);
  void (*read4_3d)(read4_3d_function*, const image_descriptor*, float4 x, float4 y, float4 z,
                   float* result);
  void (*read8_2d)(read8_2d_function*, const image_descriptor*, const float* x, const float* y,
                   float* result);
  void (*write4)(write4_function*, const image_descriptor*, const float* colours, int4 position);
  void (*write8)(write8_function*, const image_descriptor*, const float* colours, int4 position);
};

extern const wide_calls avx_calls;
extern const wide_calls sse_calls;

}  // namespace dorvex::host
