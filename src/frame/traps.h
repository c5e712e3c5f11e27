// The functions behind the slots of illegal samplers. Each stops the program, and its name, which a
// debugger or a crash report shows, is the only message.
#pragma once

#include "dorvex/signatures.h"

#define DORVEX_TRAP_REASONS(X)                                \
  X(clamp_repeat_must_use_normalized_coords)                  \
  X(clamp_mirrored_repeat_must_use_normalized_coords)         \
  X(unknown_address_mode)                                     \
  X(anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0)     \
  X(unknown_filter_mode)                                      \
  X(linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0)      \
  X(anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0) \
  X(unknown_mip_mode)                                         \
  X(integer_coords_may_not_use_clamp_repeat)                  \
  X(integer_coords_may_not_use_clamp_mirrored_repeat)         \
  X(integer_coords_may_not_use_normalized_coords)             \
  X(integer_coords_must_use_nearest_filter_mode)              \
  X(read_imagei_and_read_imageu_must_use_nearest_filter_mode)

namespace dorvex::trap {

#define DORVEX_DECLARE_TRAP(reason)                             \
  extern "C" untyped_function __illegal_sampler_mode__##reason; \
  inline constexpr untyped_function* reason = &__illegal_sampler_mode__##reason;
DORVEX_TRAP_REASONS(DORVEX_DECLARE_TRAP)

}  // namespace dorvex::trap
