// One build's two exported tables, filled at compile time.
#include <initializer_list>

#include "frame/entry_points.h"
#include "frame/fill_rule.h"

namespace dorvex::DORVEX_BUILD {

template <layout Layout>
struct table {
  // Null means not yet placed; `borrow` and `full` both go by that.
  untyped_function* slots[slot_count(Layout)]{};

  template <class Function>
  consteval void place(int number, Function* function) {
    // A constant expression may not cast a function pointer, except under this condition, which
    // asks the compiler to fold whatever it can.
    slots[number] =
        __builtin_constant_p(number) ? reinterpret_cast<untyped_function*>(function) : nullptr;
  }

  consteval void place_traps(int first_slot, group_kind kind) {
    for (int index = 0; index < sampler_count; ++index) {
      slots[first_slot + index] = trap_for(kind, sampler_at(index));
    }
  }

  consteval void borrow(group<read_ff_function> borrower, group<read_ff_function> lender) {
    for (int index = 0; index < sampler_count; ++index) {
      untyped_function*& slot = slots[borrower.first_slot + index];
      // What the borrower already holds stays. If slot 18 of `read_1d_ff` is still null, it takes
      // slot 512 + 18 = 530 of `read_2d_ff`.
      if (slot == nullptr) slot = slots[lender.first_slot + index];
    }
  }

  [[nodiscard]] consteval bool full() const {
    for (untyped_function* slot : slots) {
      if (slot == nullptr) return false;
    }
    return true;
  }
};

#define DORVEX_PLACE_SINGLE(table, number, ...) \
  filled.place(number, entry_point<layout::table, number>);
#define DORVEX_PLACE_MEMBER(index, stem, table, first_slot) \
  DORVEX_PLACE_SINGLE(table, first_slot + index, stem)
// The traps go first because they are written over all 256 slots; in the other order they would
// wipe out the group's functions.
#define DORVEX_PLACE_GROUP(table, first_slot, name, function, kind) \
  filled.place_traps(first_slot, group_kind::kind);                 \
  DORVEX_MEMBERS_##kind(DORVEX_PLACE_MEMBER, table, first_slot)

consteval table<layout::row> row_table() {
  table<layout::row> filled;
  DORVEX_ROW_SLOTS(DORVEX_PLACE_GROUP, DORVEX_PLACE_SINGLE)
  return filled;
}

consteval table<layout::transposed> transposed_table() {
  using namespace transposed;
  table<layout::transposed> filled;
  // The list must be placed before any borrowing, or the lenders' slots would still be null when
  // copied.
  DORVEX_TRANSPOSED_SLOTS(DORVEX_PLACE_GROUP, DORVEX_PLACE_SINGLE)
  filled.borrow(read_1d_ff, read_2d_ff);
  filled.borrow(read_1d_arr_ff, read_2d_arr_ff);

  // This sampler is illegal twice over, and two groups name the other reason for it.
  constexpr sampler mirrored{.address = address_mode::clamp_mirrored_repeat,
                             .filter = filter_mode::linear};
  // The sampler's index is 4 | 1 << 4 = 20, so these are slots 3588 + 20 = 3608 and 4100 + 20 =
  // 4120. Done any earlier, `place_traps` would overwrite them.
  for (const auto exception : {read_3d_if[mirrored], read_2d_arr_if[mirrored]}) {
    filled.place(exception.number, trap::clamp_mirrored_repeat_must_use_normalized_coords);
  }
  return filled;
}

// A sampler that no trap, function or loan covers stops the build here, instead of leaving a null
// pointer for a host to call.
static_assert(row_table().full() && transposed_table().full());

// Written directly before the declaration, `extern "C"` also gives the table external linkage,
// which a constexpr variable otherwise lacks. It takes the namespace out of the symbol too, so the
// build's name is pasted on to keep the builds apart.
#define DORVEX_EXPORT extern "C" [[gnu::visibility("default")]] constexpr
DORVEX_EXPORT auto DORVEX_PASTE(__FunctionTable_, DORVEX_BUILD) = row_table();
DORVEX_EXPORT auto DORVEX_PASTE(__FunctionTableTransposed_, DORVEX_BUILD) = transposed_table();

}  // namespace dorvex::DORVEX_BUILD
