// Loading the library and finding the tables that the processor can run.
#include <dlfcn.h>

#include <stdexcept>

#include "dorvex/host.h"
#include "wide_calls.h"

namespace dorvex::host {
namespace {

// An empty path would open the program itself.
std::shared_ptr<void> open_library(const std::string& path) {
  if (path.empty()) throw std::invalid_argument("the path of the library is empty");
  // RTLD_NOW resolves every function the library needs here, so a missing one fails the load and
  // not a later slot call. RTLD_LOCAL keeps its symbols out of the lookups of libraries loaded
  // afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::string message = "cannot load " + path + ": " + dlerror();
    if (path.find('/') == std::string::npos) {
      message +=
          " (a name without a slash is searched for in the system's library folders; give "
          "a path)";
    }
    throw std::runtime_error(message);
  }
  // The last owner of the handle closes the library, and the table pointers lead into it, so they
  // must not outlive the handle.
  return {handle, dlclose};
}

// The symbol is the array itself, so its address is already a pointer to the first slot; nothing
// is copied.
untyped_function* const* find_table(void* library, const std::string& path,
                                    const std::string& name) {
  const void* table = dlsym(library, name.c_str());
  if (table == nullptr) throw std::runtime_error(path + " has no table " + name);
  return static_cast<untyped_function* const*>(table);
}

}  // namespace

// The constructor appends this text to the symbol names, so the spelling must match the library's
// exports exactly.
std::string name_of(instruction_set set) {
  if (set == instruction_set::AVX10) return "AVX10";
  return set == instruction_set::SSE41 ? "SSE41" : "SSE3";
}

bool processor_runs(instruction_set set) {
  if (set == instruction_set::AVX10) return __builtin_cpu_supports("avx");
  if (set == instruction_set::SSE41) return __builtin_cpu_supports("sse4.1");
  return __builtin_cpu_supports("sse2");
}

instruction_set best_instruction_set() {
  // The first set that runs wins, so the order of the list is the order of preference.
  for (const instruction_set set : instruction_sets) {
    if (processor_runs(set)) return set;
  }
  throw std::runtime_error("this processor cannot run any of the tables");
}

// The lookups use `library_`, so the class must declare it before both tables. If a later step
// throws, the handle is released. SSE41 and SSE3 share one set of callers, as only AVX changes the
// convention.
plugin::plugin(const std::string& path, instruction_set set)
    : library_(open_library(path)),
      row_table_(find_table(library_.get(), path, "__FunctionTable_" + name_of(set))),
      transposed_table_(
          find_table(library_.get(), path, "__FunctionTableTransposed_" + name_of(set))),
      calls_(set == instruction_set::AVX10 ? &avx_calls : &sse_calls) {
  if (!processor_runs(set)) {
    throw std::runtime_error("this processor cannot run the " + name_of(set) + " tables");
  }
}

// `calls_` also records which convention the tables follow. With SSE41 tables it is `&sse_calls`,
// so a caller that passes `table_set::avx` gets the exception.
void plugin::require_tables(table_set callable) const {
  const bool avx = calls_ == &avx_calls;
  if (callable == (avx ? table_set::avx : table_set::sse)) return;
  throw std::runtime_error(
      std::string(avx ? "code compiled without AVX cannot call this slot of the AVX10 tables"
                      : "code compiled with AVX cannot call this slot of the SSE tables") +
      " directly: use plugin.call(slot, ...), or match the tables and -mavx");
}

// Valid numbers run from 0 to slot_count - 1, counted separately for each layout.
untyped_function* plugin::function_in(layout table, int number) const {
  if (number < 0 || number >= slot_count(table)) {
    throw std::out_of_range("the table has no slot " + std::to_string(number));
  }
  return (table == layout::row ? row_table_ : transposed_table_)[number];
}

// The pixels come back through memory because the register that would carry them depends on the
// compiler flags. `calls_` was chosen to match the tables, so this works whichever way the calling
// code was built.
floats16 plugin::call(slot<read4_2d_function> which, const image_descriptor& image, float4 x,
                      float4 y) const {
  floats16 result;
  calls_->read4_2d(unchecked(which), &image, x, y, result.data());
  return result;
}

floats16 plugin::call(slot<read4_3d_function> which, const image_descriptor& image, float4 x,
                      float4 y, float4 z) const {
  floats16 result;
  calls_->read4_3d(unchecked(which), &image, x, y, z, result.data());
  return result;
}

floats32 plugin::call(slot<read8_2d_function> which, const image_descriptor& image,
                      const std::array<float, 8>& x, const std::array<float, 8>& y) const {
  floats32 result;
  calls_->read8_2d(unchecked(which), &image, x.data(), y.data(), result.data());
  return result;
}

void plugin::call(slot<write4_function> which, const image_descriptor& image,
                  const floats16& colours, int4 position) const {
  calls_->write4(unchecked(which), &image, colours.data(), position);
}

// The 32 floats are four vectors of eight. In 32 bits without AVX, the first 16 travel in
// registers as halves and the other 16 on the stack.
void plugin::call(slot<write8_function> which, const image_descriptor& image,
                  const floats32& colours, int4 position) const {
  calls_->write8(unchecked(which), &image, colours.data(), position);
}

}  // namespace dorvex::host
