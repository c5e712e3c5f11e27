// The four-lane 2D reads.
#include "frame/entry_points.h"
#include "read4_2d/sample.h"

namespace dorvex::DORVEX_BUILD {

// Stamps out one entry point per `ff` sampler and layout; each samples its four lanes through
// sample_2d and only then arranges the pixels, so both layouts share the same fetches.
#define DORVEX_READ4(index, stem, table)                                                       \
  four_pixels DORVEX_ENTRY(table, read4_2d_ff_##stem)(const image_descriptor* image, float4 x, \
                                                      float4 y) {                              \
    return arrange<layout::table>(sample_2d<sampler_at(index)>(*image, x, y));                 \
  }

DORVEX_MEMBERS_ff(DORVEX_READ4, row)
DORVEX_MEMBERS_ff(DORVEX_READ4, transposed)

}  // namespace dorvex::DORVEX_BUILD
