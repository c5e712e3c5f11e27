// Every slot holds the function of the right name, as a debugger would find it.
#include <dlfcn.h>
#include <link.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "support/harness.h"

namespace dorvex::test {
namespace {

// The functions in the library file's symbol table, by their offset from its base.
std::multimap<std::uintptr_t, std::string> function_symbols() {
  // The full symbol table is not loaded with a library, so it is read from the file. A stripped
  // library has none, which leaves the map empty.
  std::ifstream file(DORVEX_LIBRARY_PATH, std::ios::binary);
  const std::vector<char> bytes(std::istreambuf_iterator<char>(file), {});
  const auto& header = *reinterpret_cast<const ElfW(Ehdr)*>(bytes.data());
  const std::span sections(reinterpret_cast<const ElfW(Shdr)*>(&bytes[header.e_shoff]),
                           header.e_shnum);

  // A multimap keeps several names at one address, so that the test can tell an alias from a
  // single name.
  std::multimap<std::uintptr_t, std::string> names;
  for (const auto& section : sections) {
    if (section.sh_type != SHT_SYMTAB) continue;
    const std::span symbols(reinterpret_cast<const ElfW(Sym)*>(&bytes[section.sh_offset]),
                            section.sh_size / sizeof(ElfW(Sym)));
    for (const auto& symbol : symbols) {
      if (ELF32_ST_TYPE(symbol.st_info) != STT_FUNC) continue;
      // sh_link is the index of the string table that goes with this symbol table, and st_name is
      // a byte offset into it.
      names.emplace(symbol.st_value, &bytes[sections[section.sh_link].sh_offset + symbol.st_name]);
    }
  }
  return names;
}

// Empty for a legal sampler. The two letters that end a group's name are its types.
std::string trap_reason(const std::string& group, std::size_t index) {
  // Bits 0 to 2 of the index are the address mode, bit 3 is normalized, bits 4 and 5 are the
  // filter and bits 6 and 7 the mip mode. Index 25 is 1 + 8 + 16: clamp, normalized, linear.
  const std::size_t address = index % 8, filter = index / 16 % 4, mip = index / 64;
  const bool normalized = index / 8 % 2 == 1;
  const std::string repeat = address == 3 ? "clamp_repeat" : "clamp_mirrored_repeat";
  const std::string not_a_feature = "_filtering_is_not_a_feature_of_OpenCL_1_0";
  const bool integer_coords = group.ends_with('i');
  // Index 20 is mirrored repeat, unnormalized and linear, which breaks two rules. In these two
  // groups its slot holds the trap of the last rule instead of the filter's.
  const bool other_reason = index == 20 && (group == "read_3d_if" || group == "read_2d_arr_if");

  // The first rule that applies gives the name, so their order matters. Index 19 is clamp_repeat,
  // unnormalized and linear: integer coordinates stop at the repeat rule, while an "ff" group
  // falls through to the last one.
  const std::pair<bool, std::string> rules[] = {
      {mip == 1, "linear_mip" + not_a_feature},
      {mip == 2, "anisotropic_mip" + not_a_feature},
      {mip == 3, "unknown_mip_mode"},
      {filter == 2, "anisotropic" + not_a_feature},
      {filter == 3, "unknown_filter_mode"},
      {address >= 5, "unknown_address_mode"},
      {integer_coords && address >= 3, "integer_coords_may_not_use_" + repeat},
      {integer_coords && normalized, "integer_coords_may_not_use_normalized_coords"},
      {integer_coords && filter == 1, "integer_coords_must_use_nearest_filter_mode"},
      {!group.ends_with("ff") && filter == 1 && !other_reason,
       "read_imagei_and_read_imageu_must_use_nearest_filter_mode"},
      {address >= 3 && !normalized, repeat + "_must_use_normalized_coords"}};
  for (const auto& [applies, reason] : rules) {
    if (applies) return reason;
  }
  return "";
}

// Takes only indices that trap_reason finds legal. Those are below 32 and have an address mode of
// at most 4, which the filter test and the array rely on.
std::string member_name(std::string group, std::size_t index) {
  constexpr const char* addresses[] = {"_clamp_none", "_clamp", "_clamp_edge", "_clamp_repeat",
                                       "_clamp_mirrored_repeat"};
  // 1D reads share the 2D functions, except for linear clamp: index 17 is unnormalized and 25
  // normalized. Character 5 is the digit, so read_1d_arr_ff becomes read_2d_arr_ff.
  if (group.starts_with("read_1d") && index != 17 && index != 25) group[5] = '2';
  if (group.ends_with('f')) {
    group += index / 8 % 2 == 1 ? "_normalized" : "_unnormalized";
    group += index >= 16 ? "_linear" : "_nearest";
  }
  return group + addresses[index % 8];
}

// A read takes 256 slots and anything else one.
std::vector<std::string> slot_names(const std::string& contents, const std::string& suffix) {
  std::vector<std::string> names;
  std::istringstream words(contents);
  for (std::string name; words >> name;) {
    if (name.starts_with("write")) name += "_clamp_none";
    for (std::size_t index = 0; index < 256 && name.starts_with("read"); ++index) {
      const std::string reason = trap_reason(name, index);
      // Traps have neither a layout nor a build in their names, so the suffix is left off.
      names.push_back(reason.empty() ? "__" + member_name(name, index) + suffix
                                     : "__illegal_sampler_mode__" + reason);
    }
    if (!name.starts_with("read")) names.push_back("__" + name + suffix);
  }
  return names;
}

constexpr const char* row_contents =
    "read4_2d_ff read4_3d_ff write4_2d_fi read_array_2d_ff write_array_2d_fi read8_2d_ff "
    "write8_2d_fi";
// The order is that of the slots. Twelve reads and four writes come before read_2d_if, which puts
// it at 12 * 256 + 4 = 3076.
constexpr const char* transposed_contents =
    "read_1d_ff read_2d_fi read_2d_ff read4_2d_ff read_3d_fi read_3d_ff read4_3d_ff read_1d_arr_ff "
    "read_2d_arr_fi read_2d_arr_ff write_2d_fi write4_2d_fi write_3d_fi read_array_2d_ff "
    "write_array_2d_fi read_2d_ii read_2d_if read_3d_ii read_3d_if read_2d_arr_ii read_2d_arr_if "
    "write_2d_ii write_3d_ii read_2d_ui read_2d_uf read_3d_ui read_3d_uf read_2d_arr_ui "
    "read_2d_arr_uf write_2d_ui write_3d_ui convert_pixel read8_2d_ff write8_2d_fi "
    "write8_array_2d_fi";

class Tables : public each_build {
protected:
  [[nodiscard]] untyped_function* function(layout table, int number) const {
    return plugin()[slot<untyped_function>{table, number}];
  }
};
DORVEX_TEST_EACH_BUILD(Tables);

TEST_P(Tables, EverySlotResolvesToItsOneName) {
  const auto symbols = function_symbols();
  Dl_info library{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(function(layout::row, 0)), &library), 0);

  const std::string suffix = "_dorvex_" + host::name_of(GetParam());
  for (const layout table : layouts) {
    const std::vector<std::string> names =
        table == layout::row ? slot_names(row_contents, suffix)
                             : slot_names(transposed_contents, "_transposed" + suffix);
    ASSERT_EQ(std::ssize(names), slot_count(table));
    int number = 0;
    for (const std::string& name : names) {
      const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(function(table, number)) -
                                    reinterpret_cast<std::uintptr_t>(library.dli_fbase);
      // Must come before the lookup: with no symbol at this offset, find would return end().
      ASSERT_EQ(symbols.count(offset), 1U) << "slot " << number;
      ASSERT_EQ(symbols.find(offset)->second, name) << "slot " << number;
      ++number;
    }
  }
}

TEST_P(Tables, EveryTrapDiesOfAnIllegalInstruction) {
  // These two groups hold all thirteen.
  std::set<untyped_function*> traps;
  for (std::size_t index = 0; index < 256; ++index) {
    const int offset = static_cast<int>(index);
    // Only the ending of a group matters here. "fi" gives ten of the reasons and "if" adds the
    // other three.
    if (!trap_reason("fi", index).empty()) traps.insert(function(layout::transposed, 256 + offset));
    if (!trap_reason("if", index).empty())
      traps.insert(function(layout::transposed, 3076 + offset));
  }
  // The set holds addresses, so two reasons that shared a function would lower the count.
  EXPECT_EQ(traps.size(), 13U);
  // Each trap runs in a child process, so the signal ends the child and not the test.
  for (untyped_function* trap : traps) EXPECT_EXIT(trap(), testing::KilledBySignal(SIGILL), "");
}

}  // namespace
}  // namespace dorvex::test
