// The names and declarations of one build's slot functions, made from the list in slots.h.
#pragma once

#include "dorvex/slots.h"

// The members of each kind of group: X(sampler index, stem of the name, further arguments).
// clang-format off
#define DORVEX_MEMBERS_fi_ii_ui(X, ...)                             \
  X( 0, clamp_none,                                __VA_ARGS__)     \
  X( 1, clamp,                                     __VA_ARGS__)     \
  X( 2, clamp_edge,                                __VA_ARGS__)

#define DORVEX_MEMBERS_if_uf(X, ...)                                \
  X( 0, unnormalized_nearest_clamp_none,           __VA_ARGS__)     \
  X( 1, unnormalized_nearest_clamp,                __VA_ARGS__)     \
  X( 2, unnormalized_nearest_clamp_edge,           __VA_ARGS__)     \
  X( 8, normalized_nearest_clamp_none,             __VA_ARGS__)     \
  X( 9, normalized_nearest_clamp,                  __VA_ARGS__)     \
  X(10, normalized_nearest_clamp_edge,             __VA_ARGS__)     \
  X(11, normalized_nearest_clamp_repeat,           __VA_ARGS__)     \
  X(12, normalized_nearest_clamp_mirrored_repeat,  __VA_ARGS__)

// A 1D group has only these two functions of its own, and borrows the rest from its 2D twin.
#define DORVEX_MEMBERS_ff_1d(X, ...)                                \
  X(17, unnormalized_linear_clamp,                 __VA_ARGS__)     \
  X(25, normalized_linear_clamp,                   __VA_ARGS__)

#define DORVEX_MEMBERS_ff(X, ...)                                   \
  DORVEX_MEMBERS_if_uf(X,                          __VA_ARGS__)     \
  DORVEX_MEMBERS_ff_1d(X,                          __VA_ARGS__)     \
  X(16, unnormalized_linear_clamp_none,            __VA_ARGS__)     \
  X(18, unnormalized_linear_clamp_edge,            __VA_ARGS__)     \
  X(24, normalized_linear_clamp_none,              __VA_ARGS__)     \
  X(26, normalized_linear_clamp_edge,              __VA_ARGS__)     \
  X(27, normalized_linear_clamp_repeat,            __VA_ARGS__)     \
  X(28, normalized_linear_clamp_mirrored_repeat,   __VA_ARGS__)
// clang-format on

#define DORVEX_PASTE_EXPANDED(first, second) first##second
#define DORVEX_PASTE(first, second) DORVEX_PASTE_EXPANDED(first, second)

// DORVEX_ENTRY(transposed, convert_pixel) is __convert_pixel_transposed_dorvex_AVX10 in that build.
#define DORVEX_ENTRY(table, name) DORVEX_PASTE(DORVEX_PREFIX_##table(name), DORVEX_BUILD)
#define DORVEX_PREFIX_row(name) __##name##_dorvex_
#define DORVEX_PREFIX_transposed(name) __##name##_transposed_dorvex_

namespace dorvex::DORVEX_BUILD {

// The function in a slot, for one slot function to call another directly.
template <layout Table, int Slot>
inline constexpr auto entry_point = nullptr;

#define DORVEX_DECLARE_SINGLE(table, number, name, function) \
  extern "C" function DORVEX_ENTRY(table, name);             \
  template <>                                                \
  inline constexpr auto entry_point<layout::table, number> = &DORVEX_ENTRY(table, name);
#define DORVEX_DECLARE_MEMBER(index, stem, table, first_slot, name, function) \
  DORVEX_DECLARE_SINGLE(table, first_slot + index, name##_##stem, function)
#define DORVEX_DECLARE_GROUP(table, first_slot, name, function, kind) \
  DORVEX_MEMBERS_##kind(DORVEX_DECLARE_MEMBER, table, first_slot, name, function)

DORVEX_ROW_SLOTS(DORVEX_DECLARE_GROUP, DORVEX_DECLARE_SINGLE)
DORVEX_TRANSPOSED_SLOTS(DORVEX_DECLARE_GROUP, DORVEX_DECLARE_SINGLE)

// The two functions that no table holds. The row layout's line read calls the first.
extern "C" read_ff_function DORVEX_ENTRY(row, read_2d_ff_unnormalized_linear_clamp_edge);
extern "C" write8_array_function DORVEX_ENTRY(row, write8_array_2d_fi_clamp_none);

template <layout Layout, sampler S>
inline constexpr read4_2d_function* read4_2d =
    entry_point<Layout,
                (Layout == layout::row ? row::read4_2d_ff : transposed::read4_2d_ff)[S].number>;

}  // namespace dorvex::DORVEX_BUILD
