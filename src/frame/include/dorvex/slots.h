// The layout of the two kinds of table: `row::read4_2d_ff[some_sampler]` or
// `transposed::convert_pixel` names a slot, with its number and its function type.
#pragma once

#include "dorvex/sampler.h"
#include "dorvex/signatures.h"

// The one list. These constants, the library's declarations and its tables all come from it.
// A GROUP has a slot for each sampler index; its kind says which of them hold a function.
// clang-format off
#define DORVEX_ROW_SLOTS(GROUP, SINGLE)                                                    \
  GROUP (row,           0, read4_2d_ff,                   read4_2d_function,     ff)       \
  GROUP (row,         256, read4_3d_ff,                   read4_3d_function,     ff)       \
  SINGLE(row,         512, write4_2d_fi_clamp_none,       write4_function)                 \
  GROUP (row,         513, read_array_2d_ff,              read_array_function,   ff)       \
  SINGLE(row,         769, write_array_2d_fi_clamp_none,  write_array_function)            \
  GROUP (row,         770, read8_2d_ff,                   read8_2d_function,     ff)       \
  SINGLE(row,        1026, write8_2d_fi_clamp_none,       write8_function)

// Numbers are dense: a GROUP takes 256 of them and a SINGLE takes one, so each entry begins where
// the one above it ends. The group at 2563 runs to 2818, and the single slot after it is 2819. An
// entry added in the middle would renumber everything below it, and so move those functions within
// the exported table. The two `ff_1d` groups are completed in tables.cpp from the matching
// two-dimensional ones.
#define DORVEX_TRANSPOSED_SLOTS(GROUP, SINGLE)                                             \
  GROUP (transposed,    0, read_1d_ff,                    read_ff_function,      ff_1d)    \
  GROUP (transposed,  256, read_2d_fi,                    read_fi_function,      fi_ii_ui) \
  GROUP (transposed,  512, read_2d_ff,                    read_ff_function,      ff)       \
  GROUP (transposed,  768, read4_2d_ff,                   read4_2d_function,     ff)       \
  GROUP (transposed, 1024, read_3d_fi,                    read_fi_function,      fi_ii_ui) \
  GROUP (transposed, 1280, read_3d_ff,                    read_ff_function,      ff)       \
  GROUP (transposed, 1536, read4_3d_ff,                   read4_3d_function,     ff)       \
  GROUP (transposed, 1792, read_1d_arr_ff,                read_ff_function,      ff_1d)    \
  GROUP (transposed, 2048, read_2d_arr_fi,                read_fi_function,      fi_ii_ui) \
  GROUP (transposed, 2304, read_2d_arr_ff,                read_ff_function,      ff)       \
  SINGLE(transposed, 2560, write_2d_fi_clamp_none,        write_fi_function)               \
  SINGLE(transposed, 2561, write4_2d_fi_clamp_none,       write4_function)                 \
  SINGLE(transposed, 2562, write_3d_fi_clamp_none,        write_fi_function)               \
  GROUP (transposed, 2563, read_array_2d_ff,              read_planes_function,  ff)       \
  SINGLE(transposed, 2819, write_array_2d_fi_clamp_none,  write_planes_function)           \
  GROUP (transposed, 2820, read_2d_ii,                    read_ii_function,      fi_ii_ui) \
  GROUP (transposed, 3076, read_2d_if,                    read_if_function,      if_uf)    \
  GROUP (transposed, 3332, read_3d_ii,                    read_ii_function,      fi_ii_ui) \
  GROUP (transposed, 3588, read_3d_if,                    read_if_function,      if_uf)    \
  GROUP (transposed, 3844, read_2d_arr_ii,                read_ii_function,      fi_ii_ui) \
  GROUP (transposed, 4100, read_2d_arr_if,                read_if_function,      if_uf)    \
  SINGLE(transposed, 4356, write_2d_ii_clamp_none,        write_ii_function)               \
  SINGLE(transposed, 4357, write_3d_ii_clamp_none,        write_ii_function)               \
  GROUP (transposed, 4358, read_2d_ui,                    read_ui_function,      fi_ii_ui) \
  GROUP (transposed, 4614, read_2d_uf,                    read_uf_function,      if_uf)    \
  GROUP (transposed, 4870, read_3d_ui,                    read_ui_function,      fi_ii_ui) \
  GROUP (transposed, 5126, read_3d_uf,                    read_uf_function,      if_uf)    \
  GROUP (transposed, 5382, read_2d_arr_ui,                read_ui_function,      fi_ii_ui) \
  GROUP (transposed, 5638, read_2d_arr_uf,                read_uf_function,      if_uf)    \
  SINGLE(transposed, 5894, write_2d_ui_clamp_none,        write_ui_function)               \
  SINGLE(transposed, 5895, write_3d_ui_clamp_none,        write_ui_function)               \
  SINGLE(transposed, 5896, convert_pixel,                 convert_pixel_function)          \
  GROUP (transposed, 5897, read8_2d_ff,                   read8_2d_function,     ff)       \
  SINGLE(transposed, 6153, write8_2d_fi_clamp_none,       write8_function)                 \
  SINGLE(transposed, 6154, write8_array_2d_fi_clamp_none, write8_array_function)
// clang-format on

namespace dorvex {

// One more than the last number in each list, 1026 and 6154. It has to grow with the lists, since
// it is the length of the array in tables.cpp: if it is too small, a placement falls outside the
// array, and if it is too large, a slot stays null. Either stops the build there.
constexpr int slot_count(layout table) { return table == layout::row ? 1027 : 6155; }

// `Function` appears in no member and lives in the type alone. The table cannot supply it, because
// it holds its pointers as `untyped_function*`.
template <class Function>
struct slot {
  layout table;
  // Counted in pointers from the start of the table, not in bytes.
  int number;
};

// A run of `sampler_count` consecutive slots that share one signature.
template <class Function>
struct group {
  layout table;
  int first_slot;

  // The sampler is not checked here: an illegal one also gets a slot number, and the table holds a
  // trap there. The index has eight bits, so the result stays within the group.
  constexpr slot<Function> operator[](sampler with) const {
    // For clamp_edge, unnormalized and linear, the index is 2 | 1 << 4 = 18, so `row::read4_3d_ff`
    // gives slot 256 + 18 = 274. Normalized coordinates add 8, which gives 282.
    return {table, first_slot + sampler_index(with)};
  }
};

// The first column of the list replaces `table`, so it must be spelled like an enumerator of
// `layout`. The kind is dropped, as it affects neither number nor type.
#define DORVEX_GROUP_CONSTANT(table, first_slot, name, function, kind) \
  inline constexpr group<function> name{layout::table, first_slot};
#define DORVEX_SLOT_CONSTANT(table, number, name, function) \
  inline constexpr slot<function> name{layout::table, number};

namespace row {
// The lists share names, so each needs its own namespace: `read4_2d_ff` is slot 0 here and 768 in
// the other table, and `read_array_2d_ff` differs even in function type.
DORVEX_ROW_SLOTS(DORVEX_GROUP_CONSTANT, DORVEX_SLOT_CONSTANT)
}  // namespace row

namespace transposed {
DORVEX_TRANSPOSED_SLOTS(DORVEX_GROUP_CONSTANT, DORVEX_SLOT_CONSTANT)
}  // namespace transposed

#undef DORVEX_GROUP_CONSTANT
#undef DORVEX_SLOT_CONSTANT

}  // namespace dorvex
