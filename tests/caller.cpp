// A user of the host, which check_refusals.sh compiles in many ways. It makes the calls that CALLS
// names, with the AVX10 tables and then with the SSE41 tables, and prints what came of each.
#include <dorvex/host.h>

#include <cstdio>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace {

using namespace dorvex;

static_assert(alignof(eight_pixels) == 32);

// Eight pixels that hold 1 to 32. The calls are templates, so that only those made are compiled.
struct scene {
  scene() {
    std::iota(colours.begin(), colours.end(), 1.0f);
    std::iota(texels, texels + 32, 1);
  }

  bool read4_2d(const auto& plugin) const {
    return is_read(plugin[row::read4_2d_ff[{}]](&image, x, float4{}));
  }

  bool read4_3d(const auto& plugin) const {
    return is_read(plugin[row::read4_3d_ff[{}]](&image, x, float4{}, float4{}));
  }

  bool read8(const auto& plugin) const {
    return is_read(plugin[row::read8_2d_ff[{}]](&image, float8{0, 1, 2, 3, 4, 5, 6, 7}, float8{}));
  }

  bool write4(const auto& plugin) const {
    plugin[row::write4_2d_fi_clamp_none](&blank, x + 1, x + 5, x + 9, x + 13, int4{});
    return is_written(4);
  }

  bool write8(const auto& plugin) const {
    const float8 first{1, 2, 3, 4, 17, 18, 19, 20};
    plugin[row::write8_2d_fi_clamp_none](&blank, first, first + 4, first + 8, first + 12, int4{});
    return is_written(8);
  }

  // What every caller can do.
  bool portable(const auto& plugin) const {
    const host::floats16 four = plugin.call(row::read4_2d_ff[{}], image, x, float4{});
    plugin.call(row::write4_2d_fi_clamp_none, blank, four, int4{});
    return is_written(4) && is_read(plugin[transposed::read_2d_ff[{}]](&image, float4{})) &&
           is_read(plugin.call(row::read8_2d_ff[{}], image, {0, 1, 2, 3, 4, 5, 6, 7}, {}));
  }

  bool is_read(const auto& result) const {
    host::floats32 found = colours;
    std::memcpy(found.data(), &result, sizeof result);
    return found == colours;
  }

  bool is_written(std::size_t pixels) const {
    return std::memcmp(written, texels, pixels * sizeof(pixel)) == 0;
  }

  const float4 x{0, 1, 2, 3};
  host::floats32 colours{};
  alignas(pixel) int texels[32]{}, written[32]{};
  const image_descriptor image = host::describe(texels, {8}), blank = host::describe(written, {8});
};

}  // namespace

int main(int, char** argv) {
  for (const auto set : {host::instruction_set::AVX10, host::instruction_set::SSE41}) {
    const host::plugin plugin(argv[1], set);
    try {
      std::puts(scene().CALLS(plugin) ? "right" : "wrong");
    } catch (const std::runtime_error& error) {
      std::puts(std::strstr(error.what(), "use plugin.call") != nullptr ? "throws" : error.what());
    }
  }
}
