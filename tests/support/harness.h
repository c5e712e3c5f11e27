// What the tests share: a fixture for each build, the legal samplers, and exact comparison.
#pragma once

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "dorvex/host.h"
#include "reference/lines.h"
#include "reference/sampling.h"
#include "support/guarded_image.h"
#include "support/random_inputs.h"

namespace dorvex::test {

using reference::colour;
using enum address_mode;

inline constexpr float infinity = INFINITY;
inline constexpr float not_a_number = NAN;
inline constexpr layout layouts[] = {layout::row, layout::transposed};
inline constexpr int rounding_modes[] = {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO};

constexpr sampler nearest(address_mode address) { return {address, false, filter_mode::nearest}; }
constexpr sampler linear(address_mode address) { return {address, false, filter_mode::linear}; }
constexpr sampler normalized(sampler with) { return {with.address, true, with.filter}; }

// The sixteen that a float read accepts.
const std::vector<sampler>& legal_samplers();

// Small images of awkward sizes, against unmapped pages on either side.
const std::vector<guarded_image>& small_images();

// Texel (x, y, z) is (100 x, 10 y, 1000 + z, 0), for values that can be worked by hand.
guarded_image ramp(host::image_size size);

// The same bits, except that any NaN matches any other.
testing::AssertionResult same_bits(std::span<const colour> actual,
                                   std::span<const colour> expected);
testing::AssertionResult same_bits(const colour& actual, const colour& expected);

colour colour_of(float4 value);
std::vector<colour> colours_of(std::span<const float> values, layout arrangement);

std::string to_text(float4 value);
std::string to_text(const reference::line& line);

class each_build : public testing::TestWithParam<host::instruction_set> {
protected:
  void SetUp() override;
  void TearDown() override { std::fesetround(FE_TONEAREST); }

  [[nodiscard]] const host::plugin& plugin() const { return *plugin_; }
  [[nodiscard]] bool is_sse3() const { return GetParam() == host::instruction_set::SSE3; }
  [[nodiscard]] reference::reader expected(const guarded_image& image, sampler with) const {
    return {image, with, is_sse3()};
  }

  // Runs `check(image, sampler)` for every small image, sampler and rounding mode, until one fails.
  template <class Check>
  void for_each_setting(int repeats, Check check) {
    for (const int mode : rounding_modes) {
      std::fesetround(mode);
      for (const guarded_image& image : small_images()) {
        for (const sampler with : legal_samplers()) {
          SCOPED_TRACE(testing::Message() << image << ", sampler " << +sampler_index(with)
                                          << ", rounding mode " << mode);
          for (int repeat = 0; repeat < repeats && !HasFailure(); ++repeat) check(image, with);
        }
      }
    }
  }

  // The reads that exist in both layouts, with their results as pixels.
  [[nodiscard]] std::vector<colour> read4_2d(layout table, sampler with, const guarded_image& image,
                                             float4 x, float4 y) const;
  [[nodiscard]] std::vector<colour> read4_3d(layout table, sampler with, const guarded_image& image,
                                             const lane_coordinates& at) const;
  [[nodiscard]] std::vector<colour> read8_2d(layout table, sampler with, const guarded_image& image,
                                             const lane_coordinates& low,
                                             const lane_coordinates& high) const;
  // Also checks the result code, and that nothing around the output was written.
  [[nodiscard]] std::vector<colour> read_line(layout table, sampler with,
                                              const guarded_image& image,
                                              const reference::line& line) const;

  random_inputs random;

private:
  std::optional<host::plugin> plugin_;
  testing::ScopedTrace seed_{__FILE__, __LINE__, "DORVEX_SEED=" + std::to_string(test_seed())};
};

#define DORVEX_TEST_EACH_BUILD(suite)                                          \
  INSTANTIATE_TEST_SUITE_P(, suite, testing::ValuesIn(host::instruction_sets), \
                           [](const auto& build) { return host::name_of(build.param); })

}  // namespace dorvex::test
