/*
 * Gives the tests their samplers, images and comparisons, and makes the calls into the library. In
 * a read, the layout picks the row or the transposed group, the sampler picks the slot, and
 * colours_of sorts the returned floats back into pixels, so both layouts can be compared with the
 * same expected colours. The sampler and image lists are built on first use and then shared. SetUp
 * must have filled plugin_ before a read is made.
 */
#include "support/harness.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iomanip>
#include <sstream>

namespace dorvex::test {
namespace {

// Zero and minus zero differ here, while two NaNs match whatever their bits.
bool same_float(float a, float b) {
  return std::bit_cast<int>(a) == std::bit_cast<int>(b) || (std::isnan(a) && std::isnan(b));
}

// Both groups must have the same function type. The line reads take one output by rows and four
// when transposed, so read_line chooses its slot itself.
template <class Function>
slot<Function> slot_in(layout table, group<Function> in_row, group<Function> in_transposed,
                       sampler with) {
  return (table == layout::row ? in_row : in_transposed)[with];
}

std::array<float, 8> eight_lanes(float4 low, float4 high) {
  return {low[0], low[1], low[2], low[3], high[0], high[1], high[2], high[3]};
}

}  // namespace

const std::vector<sampler>& legal_samplers() {
  static const std::vector<sampler> samplers = [] {
    std::vector<sampler> all;
    for (const int index : {0, 1, 2, 8, 9, 10, 11, 12, 16, 17, 18, 24, 25, 26, 27, 28}) {
      all.push_back(sampler_at(index));
    }
    return all;
  }();
  return samplers;
}

// Each size comes flush left and flush right, to catch reads before a row as well as after it. A
// const image can still be painted, so a test that did so would change it for later tests.
const std::vector<guarded_image>& small_images() {
  static const std::vector<guarded_image> images = [] {
    std::vector<guarded_image> all;
    for (const host::image_size size :
         {host::image_size{1, 1, 1}, {2, 3, 2}, {9, 5, 3}, {16, 1, 4}, {32, 8, 1}, {37, 29, 2}}) {
      all.emplace_back(size, flush::left);
      all.emplace_back(size, flush::right);
    }
    return all;
  }();
  return images;
}

// The channels tell where a texel came from: {200, 10, 1000, 0} is x 2, y 1, z 0. Blue starts at
// 1000, so the first texel cannot pass for the zero border.
guarded_image ramp(host::image_size size) {
  guarded_image image(size);
  image.paint([](int x, int y, int z) { return texel{100 * x, 10 * y, 1000 + z, 0}; });
  return image;
}

testing::AssertionResult same_bits(std::span<const colour> actual,
                                   std::span<const colour> expected) {
  if (actual.size() != expected.size()) {
    return testing::AssertionFailure() << actual.size() << " pixels, not " << expected.size();
  }
  for (std::size_t index = 0; index < actual.size(); ++index) {
    if (!std::equal(actual[index].begin(), actual[index].end(), expected[index].begin(),
                    same_float)) {
      return testing::AssertionFailure()
             << "pixel " << index << " is " << to_text(std::bit_cast<float4>(actual[index]))
             << ", not " << to_text(std::bit_cast<float4>(expected[index]));
    }
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult same_bits(const colour& actual, const colour& expected) {
  return same_bits(std::span(&actual, 1), std::span(&expected, 1));
}

colour colour_of(float4 value) { return std::bit_cast<colour>(value); }

std::vector<colour> colours_of(std::span<const float> values, layout arrangement) {
  std::vector<colour> colours(values.size() / 4);
  for (std::size_t index = 0; index < colours.size(); ++index) {
    // Transposed values lie together by channel: of 8 pixels, channel 1 of pixel 3 is at 1 * 8 + 3
    // = 11, against 4 * 3 + 1 = 13 in rows.
    for (std::size_t channel = 0; channel < 4; ++channel) {
      colours[index][channel] =
          values[arrangement == layout::row ? 4 * index + channel
                                            : channel * colours.size() + index];
    }
  }
  return colours;
}

std::string to_text(float4 value) {
  std::ostringstream text;
  // Ten digits are enough to tell neighbouring floats apart in a failure message.
  text << std::setprecision(10) << '(' << value[0] << ", " << value[1] << ", " << value[2] << ", "
       << value[3] << ')';
  return text.str();
}

std::string to_text(const reference::line& line) {
  return "origin " + to_text(line.origin) + ", step " + to_text(line.step) + ", start " +
         std::to_string(line.start) + ", count " + std::to_string(line.count);
}

void each_build::SetUp() {
  // The skip returns before the plugin is loaded, and the test body then does not run.
  if (!host::processor_runs(GetParam())) GTEST_SKIP() << "this processor cannot run the build";
  plugin_.emplace(DORVEX_LIBRARY_PATH, GetParam());
}

std::vector<colour> each_build::read4_2d(layout table, sampler with, const guarded_image& image,
                                         float4 x, float4 y) const {
  const auto which = slot_in(table, row::read4_2d_ff, transposed::read4_2d_ff, with);
  return colours_of(plugin().call(which, image.descriptor(), x, y), table);
}

std::vector<colour> each_build::read4_3d(layout table, sampler with, const guarded_image& image,
                                         const lane_coordinates& at) const {
  const auto which = slot_in(table, row::read4_3d_ff, transposed::read4_3d_ff, with);
  return colours_of(plugin().call(which, image.descriptor(), at[0], at[1], at[2]), table);
}

// Lanes 0 to 3 come from low and 4 to 7 from high; their third coordinates are not used.
std::vector<colour> each_build::read8_2d(layout table, sampler with, const guarded_image& image,
                                         const lane_coordinates& low,
                                         const lane_coordinates& high) const {
  const auto which = slot_in(table, row::read8_2d_ff, transposed::read8_2d_ff, with);
  return colours_of(plugin().call(which, image.descriptor(), eight_lanes(low[0], high[0]),
                                  eight_lanes(low[1], high[1])),
                    table);
}

std::vector<colour> each_build::read_line(layout table, sampler with, const guarded_image& image,
                                          const reference::line& line) const {
  // Each output lies between two margins, on a 16-byte boundary and no better.
  struct alignas(32) chunk {
    float values[8];
  };
  constexpr float untouched = -12345.678f;
  // Twenty floats are 80 bytes, which puts the first output 16 bytes past a 32-byte boundary.
  constexpr std::size_t margin = 20;
  // Room is made for whole groups of four, so a count of 5 takes 8 points: 32 floats in one output
  // by rows, or 8 in each of four.
  const std::size_t points = (line.count + 3) / 4 * 4;
  const std::size_t outputs = table == layout::row ? 1 : 4;
  const std::size_t length = 4 * points / outputs;
  // Holds four outputs and five margins: for 8 points that is 132 floats, so 17 chunks.
  std::vector<chunk> storage((4 * points + 5 * margin) / 8 + 1);
  const std::span<float> all(storage.front().values, storage.size() * 8);
  std::fill(all.begin(), all.end(), untouched);
  const auto output = [&](std::size_t index) { return &all[margin + index * (length + margin)]; };

  const image_descriptor* descriptor = &image.descriptor();
  const int result = table == layout::row
                         ? plugin()[row::read_array_2d_ff[with]](descriptor, line.start, line.count,
                                                                 line.origin, line.step, output(0))
                         : plugin()[transposed::read_array_2d_ff[with]](
                               descriptor, line.start, line.count, line.origin, line.step,
                               output(0), output(1), output(2), output(3));
  EXPECT_EQ(result, 0);

  std::vector<float> values;
  for (std::size_t index = 0; index < outputs; ++index) {
    values.insert(values.end(), output(index), output(index) + length);
    // Refilled after the copy, so that the scan below finds only writes outside the outputs. A
    // float the read never wrote is copied as the marker and shows up as a wrong pixel.
    std::fill_n(output(index), length, untouched);
  }
  EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](float value) { return value == untouched; }))
      << "a write outside the output: " << to_text(line);
  return colours_of(values, table);
}

}  // namespace dorvex::test
