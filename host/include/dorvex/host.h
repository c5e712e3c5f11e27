// A minimal host: it loads the library, picks a pair of tables, builds descriptors and calls slots.
// Bad input is reported by an exception whose message says what is wrong.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "dorvex/descriptor.h"
#include "dorvex/slots.h"

namespace dorvex::host {

enum class instruction_set { AVX10, SSE41, SSE3 };

// Best first.
inline constexpr std::array instruction_sets{instruction_set::AVX10, instruction_set::SSE41,
                                             instruction_set::SSE3};

std::string name_of(instruction_set set);
bool processor_runs(instruction_set set);
instruction_set best_instruction_set();

// `depth` counts the slices of a 3D image or the layers of an array.
struct image_size {
  int width;
  int height = 1;
  int depth = 1;
};

// The descriptor points to `pixels`, which stay the caller's, and to the host's constant blocks.
// Without pitches, the rows and slices follow each other with no gaps.
image_descriptor describe(void* pixels, image_size size);
image_descriptor describe(void* pixels, image_size size, std::int64_t row_pitch,
                          std::int64_t slice_pitch);

// The values of several pixels, in the order of the slot's layout. The colours of an eight-pixel
// write are its four arguments, one after the other.
using floats16 = std::array<float, 16>;
using floats32 = std::array<float, 32>;

struct wide_calls;

class plugin {
public:
  // Loads the library file at `path`. A name without a slash is searched for in the system's
  // library folders, as `dlopen` does.
  explicit plugin(const std::string& path, instruction_set set = best_instruction_set());

  // The function in a slot, for this file to call directly. It lives as long as this object.
  // A caller that does not match the slot (see signatures.h) is refused: when it is compiled if no
  // tables would do, and otherwise by an exception. `Callable` is a template argument so that the
  // linker keeps apart the copies of files with different flags.
  // Generated code that keeps the convention itself can ask for a `slot<untyped_function>`.
  template <class Function, table_set Callable = callable_tables<Function>()>
  Function* operator[](slot<Function> which) const {
    static_assert(Callable != table_set::none,
                  "this compiler, with these flags, cannot call this family of slots directly: use "
                  "plugin.call(slot, ...), or compile as dorvex/signatures.h says");
    if constexpr (Callable != table_set::all) require_tables(Callable);
    return unchecked(which);
  }

  // Calls to the families whose convention depends on the instruction set or the word size. They
  // work from every caller, with all tables.
  floats16 call(slot<read4_2d_function> which, const image_descriptor& image, float4 x,
                float4 y) const;
  floats16 call(slot<read4_3d_function> which, const image_descriptor& image, float4 x, float4 y,
                float4 z) const;
  floats32 call(slot<read8_2d_function> which, const image_descriptor& image,
                const std::array<float, 8>& x, const std::array<float, 8>& y) const;
  void call(slot<write4_function> which, const image_descriptor& image, const floats16& colours,
            int4 position) const;
  void call(slot<write8_function> which, const image_descriptor& image, const floats32& colours,
            int4 position) const;

private:
  template <class Function>
  Function* unchecked(slot<Function> which) const {
    return reinterpret_cast<Function*>(function_in(which.table, which.number));
  }

  void require_tables(table_set callable) const;
  [[nodiscard]] untyped_function* function_in(layout table, int number) const;

  std::shared_ptr<void> library_;
  untyped_function* const* row_table_;
  untyped_function* const* transposed_table_;
  const wide_calls* calls_;
};

}  // namespace dorvex::host
