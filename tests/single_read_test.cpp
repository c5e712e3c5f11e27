// Single-lane reads of every shape, result type and coordinate type.
#include <algorithm>
#include <bit>

#include "support/harness.h"

namespace dorvex::test {
namespace {

// Finds the sampler's slot in a group, calls it in the build under test, and returns a colour that
// same_bits can compare.
class SingleRead : public each_build {
protected:
  [[nodiscard]] colour read(group<read_ff_function> reads, sampler with, const guarded_image& image,
                            float4 coordinate) const {
    return colour_of(plugin()[reads[with]](&image.descriptor(), coordinate));
  }
};
DORVEX_TEST_EACH_BUILD(SingleRead);

// Ties a shape the reference knows to the six reads of that shape, so one random pick keeps both
// sides in step.
struct groups_of_shape {
  reference::shape shape;
  group<read_ff_function> float_at_float;
  group<read_if_function> int_at_float;
  group<read_uf_function> uint_at_float;
  group<read_fi_function> float_at_int;
  group<read_ii_function> int_at_int;
  group<read_ui_function> uint_at_int;
};

using namespace transposed;
// The field types depend on the result and coordinate types but not on the shape, so a 2-D group
// in the 3-D entry would still compile.
constexpr groups_of_shape shapes[] = {
    {{2}, read_2d_ff, read_2d_if, read_2d_uf, read_2d_fi, read_2d_ii, read_2d_ui},
    {{3}, read_3d_ff, read_3d_if, read_3d_uf, read_3d_fi, read_3d_ii, read_3d_ui},
    {{2, true},
     read_2d_arr_ff,
     read_2d_arr_if,
     read_2d_arr_uf,
     read_2d_arr_fi,
     read_2d_arr_ii,
     read_2d_arr_ui}};

// The copy in stored is compared as it is, then with negative channels raised to zero for the
// unsigned read: -5 becomes 0.
void expect_integers(int4 as_int, uint4 as_uint, texel stored, const std::string& input) {
  EXPECT_EQ(std::bit_cast<texel>(as_int), stored) << input;
  for (std::int32_t& channel : stored) channel = std::max(channel, 0);
  EXPECT_EQ(std::bit_cast<texel>(as_uint), stored) << input;
}

TEST_P(SingleRead, FloatCoordinatesMatchTheReference) {
  for_each_setting(60, [&](const guarded_image& image, sampler with) {
    const groups_of_shape& reads = random.pick(shapes);
    // A layer is drawn as for an unnormalized nearest read, because it is not scaled by the image
    // size. The fourth value is hostile, since it must not affect the result.
    const float4 at{
        random.coordinate(with, image.length(0)), random.coordinate(with, image.length(1)),
        random.coordinate(reads.shape.axes == 3 ? with : nearest(clamp), image.length(2)),
        random.hostile_float()};
    const std::string input =
        "slot " + std::to_string(reads.float_at_float[with].number) + " at " + to_text(at);
    const reference::reader reference = expected(image, with);

    EXPECT_TRUE(
        same_bits(read(reads.float_at_float, with, image, at), reference.single(reads.shape, at)))
        << input;
    // Integer results are stored texels with nothing blended, so they are checked for nearest
    // samplers only. This return ends one setting, not the test.
    if (with.filter == filter_mode::linear) return;
    expect_integers(plugin()[reads.int_at_float[with]](&image.descriptor(), at),
                    plugin()[reads.uint_at_float[with]](&image.descriptor(), at),
                    reference.nearest_texel(reads.shape, at), input);
  });
}

TEST_P(SingleRead, IntegerCoordinatesMatchTheReference) {
  for_each_setting(60, [&](const guarded_image& image, sampler with) {
    if (sampler_index(with) > 2) return;
    const groups_of_shape& reads = random.pick(shapes);
    int4 at{};
    for (int axis = 0; axis < 4; ++axis) {
      // With clamp_none, indices on the shape's own axes must stay inside the image. Otherwise
      // they may lie up to two outside, -2 to 6 on a length of 5, or be a hostile integer.
      const int outside = with.address == clamp_none && axis < reads.shape.axes ? 0 : 2;
      at[axis] = outside != 0 && random.one_in(8)
                     ? random.hostile_int()
                     : random.between(-outside, image.length(axis) - 1 + outside);
    }
    const std::string input = "slot " + std::to_string(reads.float_at_int[with].number) + " at " +
                              testing::PrintToString(std::bit_cast<texel>(at));
    const texel stored = expected(image, with).indexed_texel(reads.shape, at);

    const float4 as_float = plugin()[reads.float_at_int[with]](&image.descriptor(), at);
    EXPECT_TRUE(same_bits(colour_of(as_float), reference::to_colour(stored))) << input;
    expect_integers(plugin()[reads.int_at_int[with]](&image.descriptor(), at),
                    plugin()[reads.uint_at_int[with]](&image.descriptor(), at), stored, input);
  });
}

TEST_P(SingleRead, OneDimensionalReadsMatchTheReference) {
  for_each_setting(60, [&](const guarded_image& image, sampler with) {
    if (image.length(1) != 1) return;
    const bool layered = random.one_in(2);
    // With a single row, y 0.5 is that row's centre whether normalized or not, so y never blends
    // and the result depends on x and the layer.
    const float4 at{random.coordinate(with, image.length(0)), 0.5f,
                    random.coordinate(nearest(clamp), image.length(2))};
    EXPECT_TRUE(same_bits(read(layered ? read_1d_arr_ff : read_1d_ff, with, image, at),
                          expected(image, with).single({1, layered}, at)))
        << "layered " << layered << " at " << to_text(at);
  });
}

TEST_P(SingleRead, OneDimensionalReadsAcceptYZeroWithPitchZero) {
  const guarded_image image = ramp({4});
  image_descriptor descriptor = image.descriptor();
  // With a pitch of zero each row index leads to the same memory, so a linear read at y 0 can take
  // rows -1 and 0 without leaving the image.
  descriptor.row_pitch = 0;
  for (const sampler with : legal_samplers()) {
    for (const auto reads : {read_1d_ff, read_1d_arr_ff}) {
      const float4 at{with.normalized ? 0.4375f : 1.75f};
      // Both forms of x are 1.75 texels on a width of 4. Linear blends columns 1 and 2, 100 + 0.25
      // * 100 = 125, and nearest takes column 1.
      const float red = with.filter == filter_mode::linear ? 125 : 100;
      EXPECT_TRUE(same_bits(colour_of(plugin()[reads[with]](&descriptor, at)), {red, 0, 1000, 0}))
          << "slot " << reads[with].number;
    }
  }
}

TEST_P(SingleRead, NearestColumnsWorkedByHand) {
  const guarded_image image = ramp({4, 3});
  constexpr sampler repeat = normalized(nearest(clamp_repeat));
  constexpr sampler mirror = normalized(nearest(clamp_mirrored_repeat));
  // Marks a case that expects the border colour; real columns start at 0.
  constexpr float border = -1;
  // Repeating -1e-9 gives a fraction that rounds to 1, so position 4, which wraps to column 0. A
  // mirrored 3 also lands on 4 but stays on the last column, 3.
  const struct {
    sampler with;
    float x, column;
  } cases[] = {
      {nearest(clamp_none), -0.99f, 0},
      {nearest(clamp_none), not_a_number, 3},
      {nearest(clamp_edge), 4, 3},
      {nearest(clamp_edge), -infinity, 0},
      {normalized(nearest(clamp_edge)), 0.25f, 1},
      {nearest(clamp), -0.25f, border},
      {nearest(clamp), -0.0f, 0},
      {nearest(clamp), 4, border},
      {nearest(clamp), not_a_number, border},
      {repeat, -0.25f, 3},
      {repeat, -1e-9f, 0},
      {repeat, 3e9f, 0},
      {mirror, 3, 3},
      {mirror, 1.75f, 1},
      {mirror, 2.5f, 2},
      {mirror, 5e9f, 0},
  };
  for (const auto& [with, x, column] : cases) {
    EXPECT_TRUE(same_bits(read(read_2d_ff, with, image, float4{x}),
                          column == border ? colour{} : colour{100 * column, 0, 1000, 0}))
        << "sampler " << +sampler_index(with) << " at " << x;
  }
}

TEST_P(SingleRead, BlendsWorkedByHand) {
  const guarded_image image = ramp({4, 3, 3});
  constexpr colour all_nan{not_a_number, not_a_number, not_a_number, not_a_number};
  // Infinity leaves the SSE3 build two outside taps and an infinite weight, and infinity times a
  // zero difference is NaN. The other builds have one tap and return the border unblended.
  const colour at_infinity = is_sse3() ? all_nan : colour{};
  // At 0.25 under clamp, texel 0 has weight 0.75 on each axis, so blue is 0.75 * 0.75 * 1000 =
  // 562.5. A NaN x with y at -5 stays zero because both rows are border, while a NaN y weights the
  // last blend and spoils each channel. Repeating 0.9375 is position 3.75, which blends column 3
  // with column 0: 300 - 0.25 * 300 = 225.
  const struct {
    group<read_ff_function> reads;
    sampler with;
    float4 at;
    colour result;
  } cases[] = {
      {read_2d_ff, linear(clamp_none), {1.75f, 1.25f}, {125, 7.5f, 1000, 0}},
      {read_2d_ff, linear(clamp_edge), {not_a_number, -3}, {300, 0, 1000, 0}},
      {read_2d_ff, linear(clamp), {0.25f, 0.25f}, {0, 0, 562.5f, 0}},
      {read_2d_ff, linear(clamp), {1.5f, 3.25f}, {25, 5, 250, 0}},
      {read_2d_ff, linear(clamp), {infinity, 1.5f}, at_infinity},
      {read_2d_ff, linear(clamp), {not_a_number, -5}, {}},
      {read_2d_ff, linear(clamp), {1.5f, not_a_number}, all_nan},
      {read_2d_ff, linear(clamp), {1e10f, 1.5f}, {}},
      {read_2d_ff, normalized(linear(clamp_repeat)), {0.9375f, 0.5f}, {225, 10, 1000, 0}},
      {read_2d_ff, normalized(linear(clamp_mirrored_repeat)), {1.25f, 0.5f}, {250, 10, 1000, 0}},
      {read_1d_ff, linear(clamp), {not_a_number, 0.5f}, {}},
      {read_3d_ff, linear(clamp_edge), {2.75f, 1.25f, 1.25f}, {225, 7.5f, 1000.75f, 0}},
      {read_3d_ff, linear(clamp), {2.5f, 1.5f, -0.25f}, {50, 2.5f, 250, 0}},
      {read_3d_ff, linear(clamp), {2.5f, 1.5f, infinity}, at_infinity},
      {read_3d_ff, normalized(linear(clamp_repeat)), {0.625f, 0.5f, 0}, {200, 10, 1001, 0}},
      {read_2d_arr_ff, linear(clamp_none), {1.75f, 0.5f, 2.5f}, {125, 0, 1002, 0}},
      {read_2d_arr_ff, normalized(linear(clamp)), {0.4375f, 0.5f, 1}, {125, 10, 1001, 0}},
      {read_2d_arr_ff, nearest(clamp), {1, 1, not_a_number}, {100, 10, 1002, 0}},
  };
  for (const auto& [reads, with, at, result] : cases) {
    EXPECT_TRUE(same_bits(read(reads, with, image, at), result))
        << "slot " << reads[with].number << " at " << to_text(at);
  }
}

TEST_P(SingleRead, OnlyTheSse3LayerFollowsTheRoundingMode) {
  const guarded_image image = ramp({4, 3, 3});
  std::fesetround(FE_DOWNWARD);
  const sampler mirror = normalized(nearest(clamp_mirrored_repeat));
  // Rounded down, layer 1.5 is 1; rounded to even, it is 2. The mirrored x gives column 1 in each
  // build, because halving 1.75 gives 0.875, which must still round to 1; rounding it down would
  // end at column 3.
  EXPECT_TRUE(same_bits(read(read_2d_arr_ff, mirror, image, float4{1.75f, 0, 1.5f}),
                        {100, 0, is_sse3() ? 1001.0f : 1002.0f, 0}));
}

TEST_P(SingleRead, TheEndOfAVeryLongAxisIsItsLastTexel) {
  // Here size - 0.5, and size - 1, round up to size.
  constexpr int length = (1 << 24) + 4;
  // Flush right puts a closed page straight after the last texel, so a read one too far crashes.
  const guarded_image wide = guarded_image::long_axis({length}, flush::right);
  // Both images have the same length and the same default seed, so they end in the same texel, and
  // one expected colour serves for both.
  const guarded_image deep = guarded_image::long_axis({1, 1, length}, flush::right);
  const colour last = reference::to_colour(wide.at(length - 1, 0));

  EXPECT_TRUE(same_bits(read(read_2d_ff, linear(clamp_edge), wide, float4{infinity}), last));
  EXPECT_TRUE(same_bits(read(read_2d_ff, nearest(clamp_none), wide, float4{infinity}), last));
  EXPECT_TRUE(same_bits(
      read(read_3d_ff, normalized(linear(clamp_mirrored_repeat)), deep, float4{0, 0, 1}), last));
  EXPECT_TRUE(
      same_bits(read(read_2d_arr_ff, nearest(clamp_edge), deep, float4{0, 0, infinity}), last));
  // The fraction rounds to 1 and the position to the size itself, which must wrap to the first
  // texel.
  EXPECT_TRUE(same_bits(read(read_2d_ff, normalized(linear(clamp_repeat)), wide, float4{-1e-9f}),
                        reference::to_colour(wide.at(0, 0))));
}

}  // namespace
}  // namespace dorvex::test
