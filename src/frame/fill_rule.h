// Which samplers a group serves, and the reason that each of the others traps with.
#pragma once

#include "dorvex/sampler.h"
#include "frame/traps.h"

namespace dorvex {

// Named by the result and coordinate types of the groups: f float, i int, u uint.
enum class group_kind { ff, ff_1d, fi_ii_ui, if_uf };

// The first rule that applies wins. Null means that the sampler is legal.
consteval untyped_function* trap_for(group_kind kind, sampler with) {
  using namespace trap;
  const bool linear = with.filter == filter_mode::linear;
  const bool repeats = with.address == address_mode::clamp_repeat;
  const bool mirrors = with.address == address_mode::clamp_mirrored_repeat;

  if (with.mip == mip_mode::linear) return linear_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  if (with.mip == mip_mode::anisotropic) {
    return anisotropic_mip_filtering_is_not_a_feature_of_OpenCL_1_0;
  }
  if (with.mip != mip_mode::none) return unknown_mip_mode;

  if (with.filter == filter_mode::anisotropic) {
    return anisotropic_filtering_is_not_a_feature_of_OpenCL_1_0;
  }
  if (with.filter > filter_mode::anisotropic) return unknown_filter_mode;

  if (with.address > address_mode::clamp_mirrored_repeat) return unknown_address_mode;

  if (kind == group_kind::fi_ii_ui) {
    if (repeats) return integer_coords_may_not_use_clamp_repeat;
    if (mirrors) return integer_coords_may_not_use_clamp_mirrored_repeat;
    if (with.normalized) return integer_coords_may_not_use_normalized_coords;
    if (linear) return integer_coords_must_use_nearest_filter_mode;
  }
  if (kind == group_kind::if_uf && linear) {
    return read_imagei_and_read_imageu_must_use_nearest_filter_mode;
  }
  if (repeats && !with.normalized) return clamp_repeat_must_use_normalized_coords;
  if (mirrors && !with.normalized) return clamp_mirrored_repeat_must_use_normalized_coords;
  return nullptr;
}

}  // namespace dorvex
