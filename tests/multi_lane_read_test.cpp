// Four- and eight-lane reads in both layouts.
#include <set>

#include "support/harness.h"

namespace dorvex::test {
namespace {

class MultiLaneRead : public each_build {};
DORVEX_TEST_EACH_BUILD(MultiLaneRead);

// Names the way that a four-lane 2D read fetches these lanes, and the axes that it blends.
std::string fetch_path(const reference::reader& from, float4 x, float4 y) {
  // A nearest sampler has one tap for each axis. It is returned as a pair of equal taps, so that
  // the tests below treat both filters alike and find no blending here.
  const auto taps = [&](float coordinate, int axis) {
    if (from.with.filter == filter_mode::linear) return from.taps(coordinate, axis);
    const std::int64_t index = from.nearest_index(coordinate, axis);
    return reference::tap_pair{index, index};
  };
  const auto first_x = taps(x[0], 0);
  const auto first_y = taps(y[0], 1);
  // The first three flags describe the group as a whole. A run has its columns one apart, such as
  // 5, 6, 7, 8. Pairs have taps that lie side by side, such as 5-6, 7-8, 9-10, 11-12. Both need
  // all lanes on the same rows.
  bool masked = false, run = true, pairs = true, blends_x = false, blends_y = false;
  for (std::int64_t lane = 0; lane < 4; ++lane) {
    const auto columns = taps(x[lane], 0);
    const auto rows = taps(y[lane], 1);
    const bool same_rows = rows.low == first_y.low && rows.high == first_y.high;
    // The sign bit survives the or, so the result is negative as soon as one of the four taps is:
    // 3 | 4 | -1 | 2 is -1.
    masked |= (columns.low | columns.high | rows.low | rows.high) < 0;
    run &= same_rows && columns.low == first_x.low + lane && columns.high == first_x.high + lane;
    pairs &= same_rows && columns.low == first_x.low + 2 * lane && columns.high == columns.low + 1;
    blends_x |= columns.low != columns.high;
    blends_y |= rows.low != rows.high;
  }
  // The order counts: a masked group may also have its columns in a run, and it is still masked.
  std::string path = masked ? "masked" : run ? "run" : pairs ? "pairs" : "gather";
  // The lower row comes before the upper one when the taps wrap from the last row to row 0, as
  // with taps 4 and 0 in an image 5 high. Such a path is named without its blended axes.
  if (!masked && (run || pairs) && first_y.high < first_y.low) return path + " wrapped";
  return path + (blends_x ? " x" : "") + (blends_y ? " y" : "");
}

std::set<std::string> paths_of(sampler with) {
  std::set<std::string> paths{"run", "gather"};
  if (with.address == clamp) paths.insert("masked");
  if (with.filter == filter_mode::nearest) return paths;
  // The loop goes over a copy. In the set itself it could come upon the names that it has just
  // added and extend them again without end.
  for (const std::string& path : std::set(paths)) {
    paths.insert({path + " x", path + " y", path + " x y"});
  }
  // In pairs the high tap is low + 1 by definition, so x is always blended, and neither plain
  // pairs nor pairs with y alone can occur.
  paths.insert({"pairs x", "pairs x y"});
  if (with.address == clamp_repeat) paths.insert({"run wrapped", "pairs wrapped"});
  return paths;
}

TEST_P(MultiLaneRead, TwoDimensionalReadsMatchTheReferenceOnEveryPath) {
  // One set for each sampler, because the paths that can be reached depend on its filter and
  // address mode.
  std::set<std::string> reached[sampler_count];
  for_each_setting(250, [&](const guarded_image& image, sampler with) {
    const reference::reader reference = expected(image, with);
    const auto [x, y, z] = random.lanes(with, image);
    const std::string path = fetch_path(reference, x, y);
    reached[sampler_index(with)].insert(path);
    const std::vector<colour> pixels = reference.four_2d(x, y);
    for (const layout table : layouts) {
      EXPECT_TRUE(same_bits(read4_2d(table, with, image, x, y), pixels))
          << path << " at " << to_text(x) << ", " << to_text(y);
    }
  });
  for (const sampler with : legal_samplers()) {
    // Equality works both ways: the random lanes must reach every path that the sampler has, and
    // fetch_path must not name one that paths_of leaves out.
    EXPECT_EQ(reached[sampler_index(with)], paths_of(with)) << "sampler " << +sampler_index(with);
  }
}

TEST_P(MultiLaneRead, EightLanesAreTwoIndependentHalves) {
  // Lanes of one four-lane read can influence each other, as the infinite lanes in
  // ClampToBorderWorkedByHand show. The halves are therefore drawn separately and compared with
  // two four-lane reads, so that any influence from one half on the other would show.
  for_each_setting(15, [&](const guarded_image& image, sampler with) {
    const lane_coordinates low = random.lanes(with, image);
    const lane_coordinates high = random.lanes(with, image);
    std::vector<colour> pixels = expected(image, with).four_2d(low[0], low[1]);
    for (const colour& pixel : expected(image, with).four_2d(high[0], high[1])) {
      pixels.push_back(pixel);
    }
    for (const layout table : layouts) {
      EXPECT_TRUE(same_bits(read8_2d(table, with, image, low, high), pixels))
          << "x " << to_text(low[0]) << to_text(high[0]) << ", y " << to_text(low[1])
          << to_text(high[1]);
    }
  });
}

TEST_P(MultiLaneRead, ThreeDimensionalReadsMatchTheReference) {
  for_each_setting(30, [&](const guarded_image& image, sampler with) {
    const lane_coordinates at = random.lanes(with, image);
    const std::vector<colour> pixels = expected(image, with).four_3d(at[0], at[1], at[2]);
    for (const layout table : layouts) {
      EXPECT_TRUE(same_bits(read4_3d(table, with, image, at), pixels))
          << "at " << to_text(at[0]) << ", " << to_text(at[1]) << ", " << to_text(at[2]);
    }
  });
}

TEST_P(MultiLaneRead, FiniteLanesEqualTheSingleLaneRead) {
  for_each_setting(30, [&](const guarded_image& image, sampler with) {
    // When rounding down, a blend that one side skips can change the sign of a zero.
    if (std::fegetround() == FE_DOWNWARD) return;
    const lane_coordinates at = random.lanes(with, image);
    const std::vector<colour> flat = read4_2d(layout::row, with, image, at[0], at[1]);
    const std::vector<colour> deep = read4_3d(layout::row, with, image, at);
    // The other lanes may still be infinite or NaN. A finite lane must give the pixel of a single
    // read whatever its neighbours hold.
    for (std::size_t lane = 0; lane < 4; ++lane) {
      const float4 point{at[0][lane], at[1][lane], at[2][lane]};
      const float4 scaled = point * image.descriptor().size;
      // The sum is infinite or NaN if a component is. The product with the size also catches a
      // normalized coordinate that is finite itself but overflows when scaled to texels.
      if (!std::isfinite(scaled[0] + scaled[1] + scaled[2])) continue;
      const auto single = [&](group<read_ff_function> reads) {
        return colour_of(plugin()[reads[with]](&image.descriptor(), point));
      };
      EXPECT_TRUE(same_bits(flat[lane], single(transposed::read_2d_ff))) << to_text(point);
      EXPECT_TRUE(same_bits(deep[lane], single(transposed::read_3d_ff))) << to_text(point);
    }
  });
}

TEST_P(MultiLaneRead, ClampToBorderWorkedByHand) {
  const guarded_image image = ramp({4, 3});
  constexpr colour all_nan{not_a_number, not_a_number, not_a_number, not_a_number};
  // First case, lane 0: x = 4.25 blends column 3 with the border at weight 0.75, so a quarter of
  // 300 is left, 75. y = 1.25 blends rows 0 and 1 at weight 0.75, which gives 7.5, and a quarter
  // of that is 1.875.
  const struct {
    float4 x;
    float y;
    colour lane_0, lane_1;
  } cases[] = {
      {{4.25f, 1.25f, 2.25f, 3.25f}, 1.25f, {75, 1.875f, 250, 0}, {75, 7.5f, 1000, 0}},
      {{1e10f, 1.75f, 2.5f, 3.5f}, 1.5f, {}, {125, 10, 1000, 0}},
      // An infinite lane is zero as long as no other lane blends its axis, except in SSE3.
      {{infinity, 1.5f, 2.5f, 3.5f}, 1.5f, is_sse3() ? all_nan : colour{}, {100, 10, 1000, 0}},
      {{infinity, 1.75f, 2.5f, 3.5f}, 1.5f, all_nan, {125, 10, 1000, 0}},
      {{not_a_number, 1.5f, 2.5f, 3.5f}, -5, all_nan, {}},
  };
  for (const auto& [x, y, lane_0, lane_1] : cases) {
    const auto pixels = read4_2d(layout::row, linear(clamp), image, x, float4{y, y, y, y});
    EXPECT_TRUE(same_bits(pixels[0], lane_0)) << to_text(x);
    EXPECT_TRUE(same_bits(pixels[1], lane_1)) << to_text(x);
  }
}

}  // namespace
}  // namespace dorvex::test
