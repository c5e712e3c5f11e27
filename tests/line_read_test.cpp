// Line reads in both layouts: which path a line takes, and what each path stores.
#include <set>

#include "support/harness.h"

namespace dorvex::test {
namespace {

using reference::line;

constexpr sampler edge = linear(clamp_edge);
constexpr sampler border = linear(clamp);
constexpr sampler copy = nearest(clamp);

// Mirrors the choice in reference::read_line. Samplers for which this is false have every group
// read as four lanes, so they have no path to tell apart.
bool has_paths(sampler with) {
  return with.filter == filter_mode::nearest ? with.address == clamp
                                             : !with.normalized && with.address != clamp_none;
}

class LineRead : public each_build {
protected:
  // Compares the pixels bit for bit and hands back the reference's result, so that a caller can
  // also check which path and groups the line took.
  reference::line_result expect_reference(layout table, sampler with, const guarded_image& image,
                                          const line& points) const {
    reference::line_result result = reference::read_line(expected(image, with), table, points);
    EXPECT_TRUE(same_bits(read_line(table, with, image, points), result.pixels))
        << (table == layout::row ? "row layout, " : "planes, ") << result.path << ' '
        << result.groups << ", " << to_text(points);
    return result;
  }

  // One letter for each group: = if it equals sampling point by point, x if it does not.
  [[nodiscard]] std::string departures(layout table, sampler with, const guarded_image& image,
                                       const line& points) const {
    // Both reads must return whole groups, since the loop compares four pixels at a time. The
    // reference rounds a count up to a multiple of four, so 5 points give 8 pixels and two
    // letters.
    const std::vector<colour> actual = read_line(table, with, image, points);
    const std::vector<colour> sampled = sample_each_point(expected(image, with), points);
    std::string marks;
    for (std::size_t first = 0; first < actual.size(); first += 4) {
      marks += same_bits({&actual[first], 4}, {&sampled[first], 4}) ? '=' : 'x';
    }
    return marks;
  }
};
DORVEX_TEST_EACH_BUILD(LineRead);

TEST_P(LineRead, PerGroupMembersFollowTheFourLaneRead) {
  for_each_setting(6, [&](const guarded_image& image, sampler with) {
    if (has_paths(with)) return;
    line points = with.address == clamp || with.address == clamp_edge ? random.hostile_line(image)
                                                                      : random.line(image, false);
    if (with.address == clamp_none) {
      // From the middle of the image, too short to leave it.
      const float4 size = image.descriptor().size;
      // Positions run from -24 to at most 23, also when the last group is filled up. With the
      // scaling below, a step of 4 moves at most 24 * 4 / 256 = 0.375 of size - 1 away from the
      // middle.
      points.start = -24;
      points.count %= 48;
      points.origin = size * 0.5f;
      points.step *= (size - 1) / 256;
    }
    if (with.normalized) {
      // The line was made in texels, while a normalized sampler takes fractions of the image, so
      // origin and step are both divided by the size.
      points.origin /= image.descriptor().size;
      points.step /= image.descriptor().size;
    }
    if (with.address == clamp_none && with.normalized) points.origin = float4{0.5f, 0.5f};
    // The reference uses only components 0 and 1 of the origin and the step. A NaN in the others
    // must therefore leave no trace in the pixels.
    points.origin[2] = points.step[3] = not_a_number;
    for (const layout table : layouts) expect_reference(table, with, image, points);
  });
}

TEST_P(LineRead, EveryPathMatchesTheReference) {
  // Collects each path together with each letter seen on it. The comparison at the end is for
  // equality, so the test fails when the random lines miss a pair and also when a pair turns up
  // that is not listed.
  std::set<std::string> reached;
  for_each_setting(300, [&](const guarded_image& image, sampler with) {
    if (!has_paths(with)) return;
    const line points = random.one_in(3) ? random.hostile_line(image) : random.line(image, false);
    for (const layout table : layouts) {
      const reference::line_result result = expect_reference(table, with, image, points);
      for (const char how : result.groups) reached.insert(result.path + ' ' + how);
    }
  });
  const std::set<std::string> all{
      "culled 0",    "diagonal walk 0", "diagonal walk 4", "diagonal walk r", "fixed row 0",
      "fixed row 4", "fixed row r",     "general 0",       "general g",       "row walk 0",
      "row walk 4",  "row walk b",      "row walk r",      "unit step 0",     "unit step 4",
      "unit step r", "zero step b"};
  EXPECT_EQ(reached, all);
}

TEST_P(LineRead, ExactLinesEqualSamplingPointByPoint) {
  for (int repeat = 0; repeat < 10000 && !HasFailure(); ++repeat) {
    const guarded_image& image = random.pick(small_images());
    const sampler with = random.pick(std::array{edge, border, copy, normalized(copy)});
    line points = random.line(image, true);
    // A count of 7 becomes 4. The culling test looks no further than point count - 1, while the
    // last group is stored whole, so a filled-up group could differ from sampling its points.
    points.count &= ~std::size_t{3};  // A culled line is zero past its count too.
    for (const layout table : layouts) {
      EXPECT_TRUE(same_bits(read_line(table, with, image, points),
                            sample_each_point(expected(image, with), points)))
          << image << ", sampler " << +sampler_index(with) << ", " << to_text(points);
    }
  }
}

// These keep the reference honest. Its comment explains the letters.
TEST_P(LineRead, PhasesWorkedByHand) {
  // The first case, traced: x starts at -5.5, so group 0 ends at -2.5 and is zero. Group 1 runs
  // from -1.5 to 1.5 and straddles the edge, which takes a four-lane read. Group 2 covers columns
  // 2 to 5 and is copied as a run. Group 3 would need column 9 of a 9 wide image, so it is a
  // four-lane read again, and group 4 is zero: 04r40.
  const struct {
    sampler with;
    host::image_size size;
    line points;
    std::string path, groups;
  } cases[] = {
      {copy, {9, 5}, {{-5.5f, 1.5f}, {1, 0}, 0, 20}, "unit step", "04r40"},
      {copy, {9, 5}, {{0.5f, 5}, {1, 0}, 0, 5}, "unit step", "00"},
      {copy, {9, 5}, {{1 - 0x1p-22f, 1}, {1, 0}, 0, 2}, "unit step", "r"},
      {copy, {9, 5}, {{1 - 0x1p-22f, 1}, {1, 0}, 0, 3}, "general", "g"},
      {normalized(copy), {9, 3}, {{-0.6f, 0.5f}, {1, 0}, 0, 8}, "unit step", "40"},
      {edge, {9, 5}, {{-3, 2.7f}, {0.5f, 0}, 0, 40}, "fixed row", "44rrrr4444"},
      {edge, {9, 5}, {{2.3f, 4.6f}, {0.5f, 0}, 0, 4}, "general", "g"},
      {edge, {9, 5}, {{2.3f, 1.7f}, {0, 0}, 0, 5}, "zero step", "bb"},
      {edge, {9, 5}, {{5.5f, 1.5f}, {1, 0}, -10, 20}, "row walk", "b4r4b"},
      {edge, {16, 4}, {{40.5f, 1.5f}, {-3, 0}, 0, 24}, "row walk", "bb44bb"},
      {edge, {16, 12}, {{-5.2f, -3.6f}, {1, 1}, 0, 16}, "diagonal walk", "44rr"},
      {edge, {16, 12}, {{0.75f, 11.25f}, {2, -1}, 0, 12}, "diagonal walk", "rr4"},
      // The exactness bound is strict: here it is 0.75, and so is the origin's weight.
      {edge, {9, 5}, {{1.25f, 1.5f}, {1, 0}, (1 << 21) - 3, 4}, "fixed row", "4"},
      {edge, {9, 5}, {{1.25f, 1.5f}, {1, 0}, (1 << 21) - 4, 4}, "row walk", "b"},
      {border, {9, 5}, {{-3, 2.5f}, {0.25f, 0}, 0, 10}, "culled", "000"},
      {border, {9, 5}, {{-6, 2.2f}, {0.5f, 0.05f}, 0, 48}, "general", "000ggggg0000"},
      {border, {9, 5}, {{12, 2.5f}, {-0.75f, 0}, 0, 20}, "fixed row", "04rr4"},
      {border, {9, 5}, {{2.25f, 4.75f}, {2, 0}, 0, 8}, "row walk", "r0"},
      {border, {9, 5}, {{14.25f, 1.25f}, {-1, 0}, 0, 24}, "row walk", "04r400"},
      {border, {12, 12}, {{-2.25f, -1.75f}, {2, 1}, 0, 24}, "diagonal walk", "444400"},
      {border, {12, 12}, {{14.25f, 13.75f}, {-1, -1}, 0, 24}, "diagonal walk", "4rr400"},
      {border, {9, 7}, {{-0.3f, -5.5f}, {0, 1}, 0, 20}, "diagonal walk", "04444"},
  };
  for (const auto& [with, size, points, path, groups] : cases) {
    const guarded_image image(size);
    for (const layout table : layouts) {
      const reference::line_result result = expect_reference(table, with, image, points);
      // One string serves both layouts, so a line belongs in this table only if rows and planes
      // give it the same letters.
      EXPECT_EQ(result.path + ' ' + result.groups, path + ' ' + groups) << to_text(points);
    }
  }
}

// An origin with a finer fraction than its points can hold shows which groups a run has taken.
TEST_P(LineRead, RunsShowWhereTheOriginIsNotExact) {
  // 0.75 + 2^-24 is a float, but 1.75 + 2^-24 is not and rounds to 1.75. A run blends with the
  // origin's weight, 0.25 + 2^-24, at every point, while sampling point by point gets 0.25 there,
  // so the pixels differ in their last bits.
  constexpr float fine = 0x1p-24f;
  constexpr float low = 0.75f + fine;
  // The largest float below 16. Adding 1 gives a tie between 17 - 2^-19 and 17, which goes to 17
  // when rounding to nearest.
  constexpr float below_16 = 16 - 0x1p-20f;
  // The letters are those of departures, so x marks a group that a run took. In the first case the
  // origin's taps are 0 and 1 and the step is 2. Group 1 starts at position -1 with tap -2, so it
  // is no run. Groups 2 and 3 start at taps 6 and 14, and their last tap is 21 of 22 columns, so
  // both are runs. Group 4 starts at tap 22, past the edge: ==xx=.
  const struct {
    sampler with;
    host::image_size size;
    line points;
    std::string in_rows, in_planes;
  } cases[] = {
      {edge, {22, 3}, {{low, 1.25f}, {2, 0}, -5, 20}, "==xx=", "==xx="},
      {border, {22, 3}, {{low, 1.25f}, {-2, 0}, -12, 16}, "=xx=", "=xx="},
      {edge, {14, 14}, {{low, low}, {1, 1}, -2, 20}, "=xx==", "=xx=="},
      {border, {14, 14}, {{low, 12.5f}, {1, -1}, -2, 20}, "=xx==", "=xx=="},
      {edge, {14, 14}, {{low, 14.5f}, {-1, 1}, -14, 20}, "=xx==", "=xx=="},
      {border, {14, 14}, {{low, low}, {-1, -1}, -14, 20}, "=xx==", "=xx=="},
      // With 15 as the last position, the origin's weight must be below 1 - 15 / 2^23.
      {edge, {20, 3}, {{0.5f - 17 * 0x1p-23f, 1.5f}, {1, 0}, 8, 8}, "xx", "xx"},
      {edge, {20, 3}, {{0.5f - 15 * 0x1p-23f, 1.5f}, {1, 0}, 8, 8}, "==", "=="},
      // The planes take a group whose last tap alone is outside...
      {edge, {12, 3}, {{low, 1.25f}, {1, 0}, 4, 12}, "x==", "xx="},
      {border, {12, 3}, {{low, 0.25f}, {1, 0}, 4, 12}, "x==", "xx="},
      // ...but not towards a lower row that is outside, and backward only after an even number.
      {border, {12, 3}, {{low, 2.75f}, {1, 0}, 4, 12}, "x==", "x=="},
      {edge, {20, 3}, {{low, 1.5f}, {-1, 0}, -10, 12}, "xx=", "xxx"},
      {border, {20, 3}, {{low, 1.5f}, {-1, 0}, -14, 16}, "xxx=", "xxx="},
      // Point 1 rounds up to column 17, where the run has column 16.
      {copy, {64, 2}, {{below_16, 1}, {1, 0}, 0, 8}, "xx", "xx"},
      // Its texels would fit, but the last group's rounded coordinates do not.
      {copy, {23, 2}, {{below_16, 1}, {1, 0}, 0, 8}, "x=", "x="},
      // The planes carry x forward, so that it is rounded twice, and here up to column 17.
      {copy, {17, 2}, {{1 - 0x1.4p-20f, 1}, {1, 0}, 10, 8}, "==", "=x"},
  };
  for (const auto& [with, size, points, in_rows, in_planes] : cases) {
    const guarded_image image(size);
    // The letters are taken from the plugin's own pixels, without the reference's account of its
    // groups. The last check then holds the reference to the same pixels.
    EXPECT_EQ(departures(layout::row, with, image, points), in_rows) << to_text(points);
    EXPECT_EQ(departures(layout::transposed, with, image, points), in_planes) << to_text(points);
    for (const layout table : layouts) expect_reference(table, with, image, points);
  }
}

TEST_P(LineRead, LinesFromFarAwayAreSampledPointByPoint) {
  // In the first case, point 3 lies at x = 3e9 - 3 * 1e9 = 0, halfway between the border and
  // column 0. Row 2 of the ramp holds {0, 20, 1000, 0} there, and half of that is {0, 10, 500, 0}.
  // In the last case, position 2^26 + 7 rounds to 2^26 + 8 as a float, which lands on column 0.
  const struct {
    sampler with;
    line points;
    std::size_t point;
    colour result;
  } cases[] = {
      {border, {{3e9f, 2.5f}, {-1e9f, 0}, 0, 8}, 3, {0, 10, 500, 0}},
      {border, {{2.5f, -3e9f}, {0, 1e9f}, 0, 8}, 3, {100, 0, 500, 0}},
      {edge, {{-3e9f, 2.5f}, {1024, 0}, 1 << 21, 4}, 3, {0, 20, 1000, 0}},
      {edge, {{2.5f, 2.5f}, {0x1p30f, 0}, 0, 8}, 4, {600, 20, 1000, 0}},
      {copy, {{-0x1p26f - 8, 0}, {1, 0}, (1 << 26) + 4, 16}, 3, {0, 0, 1000, 0}},
  };
  const guarded_image image(ramp({7, 5}));
  for (const auto& [with, points, point, result] : cases) {
    for (const layout table : layouts) {
      // Each line breaks a limit of the faster paths: an origin beyond 2^31, taps that leave the
      // 32-bit range, or positions beyond 2^24 for the nearest sampler.
      EXPECT_EQ(expect_reference(table, with, image, points).path, "general") << to_text(points);
      EXPECT_TRUE(same_bits(read_line(table, with, image, points)[point], result))
          << to_text(points);
    }
  }
}

TEST_P(LineRead, ClampToEdgeSamplesFromAnOriginOfAtMostTwoToTheThirty) {
  // The origin is lowered to 2^30, so position 1 gives x = 2^30 - 2^30 = 0 and column 0. Without
  // that, x would be 2^30 and the result the last column, 600. In y, 0.5 + 0.25 = 0.75 blends rows
  // 0 and 1 with weight 0.25, which gives 2.5.
  const line points{{0x1p31f, 0.5f}, {-0x1p30f, 0.25f}, 1, 1};
  for (const layout table : layouts) {
    EXPECT_TRUE(same_bits(read_line(table, edge, ramp({7, 5}), points)[0], {0, 2.5f, 1000, 0}));
  }
}

TEST_P(LineRead, PositionsGrowByFloatAddition) {
  // From 2^26 on, adding 4.0 changes nothing, so the line stops at column 0.
  const line points{{-0x1p26f, 0}, {1, 0}, (1 << 26) - 4, 24};
  // The last lane starts at 2^26 - 1, which rounds to 2^26, and stays there. If each group's
  // positions were formed anew, the last one, 2^26 + 19, would round to 2^26 + 16 and read column
  // 16.
  for (const layout table : layouts) {
    EXPECT_TRUE(same_bits(read_line(table, nearest(clamp_edge), ramp({32, 1}), points).back(),
                          {0, 0, 1000, 0}));
  }
}

TEST_P(LineRead, AnEmptyLineTouchesNothing) {
  // Both pointers are null, so a read that looked at the image or stored a pixel before checking
  // for an empty line would crash.
  for (const sampler with : legal_samplers()) {
    EXPECT_EQ(plugin()[row::read_array_2d_ff[with]](nullptr, 0, 0, {}, {}, nullptr), 0);
  }
}

TEST_P(LineRead, TheEndOfAVeryWideRowMatchesTheReference) {
  // Above 2^24 a float can only name every second column, so near this right end neighbouring
  // points may round to the same column or skip one. The image is built once, outside the loop,
  // because of its size.
  const guarded_image image = guarded_image::long_axis({(1 << 24) + 4}, flush::right);
  for (int repeat = 0; repeat < 3000 && !HasFailure(); ++repeat) {
    std::fesetround(random.pick(rounding_modes));
    const sampler with = random.pick(std::array{edge, border, copy});
    const line points = random.line(image, false);
    for (const layout table : layouts) expect_reference(table, with, image, points);
  }
}

}  // namespace
}  // namespace dorvex::test
