// The writes and the pixel copy.
#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "support/harness.h"

namespace dorvex::test {
namespace {

constexpr texel unwritten{-7, -7, -7, -7};
constexpr std::size_t page_bytes = 4096;

// Runs `action` with a page read-only, and stops it at its first store to that page. Returns the
// `count` pixels just below the page as they were then, or none if there was no such store.
// `action` must own nothing that needs to be destroyed.
std::vector<texel> below_at_first_store(texel* page, int count,
                                        const std::function<void()>& action) {
  static struct {
    const char* page;
    sigjmp_buf stop;
  } probe;
  probe.page = reinterpret_cast<char*>(page);
  struct sigaction stopping = {}, previous = {};
  stopping.sa_flags = SA_SIGINFO;
  stopping.sa_sigaction = [](int, siginfo_t* info, void*) {
    const char* at = static_cast<char*>(info->si_addr);
    if (at >= probe.page && at < probe.page + page_bytes) siglongjmp(probe.stop, 1);
    std::signal(SIGSEGV, SIG_DFL);  // Any other fault happens again, and stops the test.
  };
  if (mprotect(page, page_bytes, PROT_READ) != 0) throw std::runtime_error("cannot protect page");
  sigaction(SIGSEGV, &stopping, &previous);
  const auto restore = [&] {
    sigaction(SIGSEGV, &previous, nullptr);
    mprotect(page, page_bytes, PROT_READ | PROT_WRITE);
  };
  if (sigsetjmp(probe.stop, 1) == 0) {
    action();
    restore();
    return {};
  }
  restore();
  return {page - count, page};
}

// Colours to store from one position onwards, in the forms that the slots take them.
struct write_request {
  image_descriptor image;
  int4 position;
  std::vector<colour> colours;

  // The values of the listed colours, pixel by pixel or channel by channel.
  template <std::size_t Count>
  [[nodiscard]] std::array<float, 4 * Count> values(layout arrangement,
                                                    const std::size_t (&order)[Count]) const {
    std::array<float, 4 * Count> result{};
    for (std::size_t index = 0; index < Count; ++index) {
      for (std::size_t channel = 0; channel < 4; ++channel) {
        result[arrangement == layout::row ? 4 * index + channel : Count * channel + index] =
            colours[order[index]][channel];
      }
    }
    return result;
  }

  // Exactly as long as needed, so that the sanitizers see a read past the end.
  [[nodiscard]] std::vector<float> plane(std::size_t channel) const {
    std::vector<float> result(colours.size());
    for (std::size_t index = 0; index < result.size(); ++index) {
      result[index] = colours[index][channel];
    }
    return result;
  }
};

struct float_write {
  const char* name;
  int pixels;  // 0 for any number.
  std::function<void(const host::plugin&, const write_request&)> call;
};

const float_write float_writes[] = {
    {"write", 1,
     [](auto& plugin, auto& request) {
       plugin[transposed::write_2d_fi_clamp_none](
           &request.image, std::bit_cast<float4>(request.colours[0]), request.position);
     }},
    {"row write4", 4,
     [](auto& plugin, auto& request) {
       plugin.call(row::write4_2d_fi_clamp_none, request.image,
                   request.values(layout::row, {0, 1, 2, 3}), request.position);
     }},
    {"transposed write4", 4,
     [](auto& plugin, auto& request) {
       plugin.call(transposed::write4_2d_fi_clamp_none, request.image,
                   request.values(layout::transposed, {0, 1, 2, 3}), request.position);
     }},
    {"row write8", 8,
     [](auto& plugin, auto& request) {
       plugin.call(row::write8_2d_fi_clamp_none, request.image,
                   request.values(layout::row, {0, 4, 1, 5, 2, 6, 3, 7}), request.position);
     }},
    {"transposed write8", 8,
     [](auto& plugin, auto& request) {
       plugin.call(transposed::write8_2d_fi_clamp_none, request.image,
                   request.values(layout::transposed, {0, 1, 2, 3, 4, 5, 6, 7}), request.position);
     }},
    {"row write_array", 0,
     [](auto& plugin, auto& request) {
       EXPECT_EQ(
           1, plugin[row::write_array_2d_fi_clamp_none](
                  &request.image, request.position[0], request.position[1], request.colours.size(),
                  reinterpret_cast<const float*>(request.colours.data())));
     }},
    {"transposed write_array", 0,
     [](auto& plugin, auto& request) {
       EXPECT_EQ(1, plugin[transposed::write_array_2d_fi_clamp_none](
                        &request.image, request.position[0], request.position[1],
                        request.colours.size(), request.plane(0).data(), request.plane(1).data(),
                        request.plane(2).data(), request.plane(3).data()));
     }},
};

class Write : public each_build {
protected:
  const guarded_image image{{11, 3, 2}};

  void clear() const {
    image.paint([](int, int, int) { return unwritten; });
  }

  // The image holds `texels` from `first` onwards, and nothing else has changed.
  void expect_only(int4 first, const std::vector<texel>& texels) const {
    image.paint([&](int x, int y, int z) {
      const auto index = static_cast<std::size_t>(x - first[0]);
      const bool written = y == first[1] && z == first[2] && index < texels.size();
      EXPECT_EQ(image.at(x, y, z), written ? texels[index] : unwritten)
          << "at " << x << ", " << y << ", " << z;
      return unwritten;
    });
  }
};
DORVEX_TEST_EACH_BUILD(Write);

TEST_P(Write, FloatColoursMatchTheReference) {
  clear();
  for (int repeat = 0; repeat < 2000 && !HasFailure(); ++repeat) {
    std::fesetround(random.pick(rounding_modes));
    const float_write& write = random.pick(float_writes);
    const int count = write.pixels != 0 ? write.pixels : random.between(0, 11);
    const int4 first{random.between(0, 11 - count), random.between(0, 2)};
    // Lanes 2 and 3 of a 2D position are ignored.
    write_request request{image.descriptor(), first + int4{0, 0, random.bits(), random.bits()}, {}};
    std::vector<texel> stored(static_cast<std::size_t>(count));
    for (texel& pixel : stored) {
      colour& value = request.colours.emplace_back();
      for (float& channel : value) {
        channel = random.one_in(2) ? random.hostile_float() : random.texel_coordinate(5);
      }
      std::transform(value.begin(), value.end(), pixel.begin(), reference::to_channel);
    }
    SCOPED_TRACE(write.name);
    write.call(plugin(), request);
    expect_only(first, stored);
  }
}

TEST_P(Write, FloatColoursSaturateExactlyWithEitherLimit) {
  constexpr float largest_that_fits = 0x1p31f - 128;
  const std::pair<colour, texel> cases[] = {
      {{0x1p31f, largest_that_fits, infinity, -0x1p31f},
       {INT32_MAX, INT32_MAX - 127, INT32_MAX, INT32_MIN}},
      {{not_a_number, -3e9f, 2.5f, -3.5f}, {INT32_MIN, INT32_MIN, 2, -4}}};
  clear();
  for (const float limit : {0x1p31f, largest_that_fits}) {
    const limit_constant_block limits{.int_limit = {limit, limit, limit, limit}};
    for (const float_write& write : float_writes) {
      for (const auto& [value, stored] : cases) {
        SCOPED_TRACE(write.name);
        const auto count = static_cast<std::size_t>(write.pixels != 0 ? write.pixels : 6);
        write_request request{image.descriptor(), {}, std::vector(count, value)};
        request.image.limit_constants = &limits;
        write.call(plugin(), request);
        expect_only({}, std::vector(count, stored));
      }
    }
  }
}

// When a write of four or eight pixels first stores to a page, all its pixels below it are stored.
TEST_P(Write, GroupsStoreTheirPixelsInAscendingOrder) {
  const guarded_image wide({262}, flush::left);  // Pixels from 256 on lie on a page of their own.
  for (const float_write& write : float_writes) {
    // Two pixels may be one store, so the page begins after an even number of them.
    for (int below = 2; below < write.pixels; below += 2) {
      SCOPED_TRACE(testing::Message() << write.name << ", " << below << " pixels below the page");
      write_request request{wide.descriptor(), {256 - below, 0}, {}};
      std::vector<texel> stored;
      for (int index = 1; index <= write.pixels; ++index) {
        request.colours.push_back({static_cast<float>(index), 2, 3, 4});
        stored.push_back({index, 2, 3, 4});
      }
      std::fill_n(&wide.at(256 - below, 0), below, unwritten);
      EXPECT_EQ(
          below_at_first_store(&wide.at(256, 0), below, [&] { write.call(plugin(), request); }),
          std::vector(stored.begin(), stored.begin() + below));
    }
  }
}

TEST_P(Write, SinglePixelsOfEachTypeAndShape) {
  using namespace transposed;
  clear();
  const auto check = [&](auto write_2d, auto write_3d, auto value, texel stored) {
    plugin()[write_2d](&image.descriptor(), value, int4{10, 2, 1, 9});
    expect_only(int4{10, 2, 0}, {stored});
    plugin()[write_3d](&image.descriptor(), value, int4{10, 2, 1, 9});
    expect_only(int4{10, 2, 1}, {stored});
  };
  check(write_2d_fi_clamp_none, write_3d_fi_clamp_none, float4{1.5f, -0.5f, 0x1p31f, not_a_number},
        {2, 0, INT32_MAX, INT32_MIN});
  check(write_2d_ii_clamp_none, write_3d_ii_clamp_none, int4{-1, INT32_MIN, INT32_MAX, 0},
        {-1, INT32_MIN, INT32_MAX, 0});
  check(write_2d_ui_clamp_none, write_3d_ui_clamp_none, uint4{1U << 31, UINT32_MAX, INT32_MAX, 5},
        {INT32_MAX, INT32_MAX, INT32_MAX, 5});
}

TEST_P(Write, ThePixelCopyTakesAnUnalignedSource) {
  clear();
  const texel value{1, -2, INT32_MIN, 4};
  alignas(16) char source[17];
  std::memcpy(source + 1, &value, sizeof value);
  plugin()[transposed::convert_pixel](source + 1, &image.at(3, 1));
  expect_only(int4{3, 1}, {value});
}

}  // namespace
}  // namespace dorvex::test
