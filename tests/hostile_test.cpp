// No read that promises to stay inside the image leaves it, whatever it is given.
// DORVEX_HOSTILE_CALLS sets the number of calls for each build, and DORVEX_SEED the seed.
#include <cstdlib>
#include <iostream>

#include "support/harness.h"

namespace dorvex::test {
namespace {

using namespace transposed;

// Adds images whose long side passes 2^23 or 2^24 texels, on each of the three axes in turn. From
// 2^23 on a float holds no fraction, and above 2^24 it skips the odd integers, so an index near
// the far end can be rounded past it.
std::vector<guarded_image> hostile_images() {
  std::vector<guarded_image> images = small_images();
  images.push_back(guarded_image::long_axis({(1 << 23) + 2}, flush::left));
  images.push_back(guarded_image::long_axis({(1 << 23) + 3}, flush::right));
  images.push_back(guarded_image::long_axis({(1 << 24) + 4}, flush::right));
  images.push_back(guarded_image::long_axis({1, (1 << 24) + 4}, flush::right));
  images.push_back(guarded_image::long_axis({1, 1, (1 << 24) + 4}, flush::right));
  return images;
}

class Hostile : public each_build {
protected:
  lane_coordinates hostile_lanes(sampler with, const guarded_image& image) {
    lane_coordinates lanes = random.lanes(with, image);
    // The same slot may be drawn twice, so up to four coordinates change, and with a count of 0
    // the lanes stay as random.lanes made them.
    for (int count = random.between(0, 4); count > 0; --count) {
      lanes[static_cast<std::size_t>(random.between(0, 2))][random.between(0, 3)] =
          random.hostile_float();
    }
    return lanes;
  }

  void read_one_lane(sampler with, const guarded_image& image) {
    const lane_coordinates lanes = hostile_lanes(with, image);
    float4 at{lanes[0][0], lanes[1][0], lanes[2][0], random.hostile_float()};
    at[random.between(0, 3)] = random.hostile_float();
    const int4 index{random.hostile_int(), random.hostile_int(), random.hostile_int()};
    // std::array deduces one element type from all the groups, so a call can only mix groups whose
    // functions have the same signature.
    const auto call = [&](auto coordinate, auto... groups) {
      plugin()[random.pick(std::array{groups...})[with]](&image.descriptor(), coordinate);
    };

    // Each sampler is legal for a prefix of these.
    const int kinds = sampler_index(with) <= 2 ? 6 : with.filter == filter_mode::nearest ? 3 : 1;
    switch (random.between(1, kinds)) {
      case 1: return call(at, read_1d_ff, read_1d_arr_ff, read_2d_ff, read_2d_arr_ff, read_3d_ff);
      case 2: return call(at, read_2d_if, read_2d_arr_if, read_3d_if);
      case 3: return call(at, read_2d_uf, read_2d_arr_uf, read_3d_uf);
      case 4: return call(index, read_2d_fi, read_2d_arr_fi, read_3d_fi);
      case 5: return call(index, read_2d_ii, read_2d_arr_ii, read_3d_ii);
      default: return call(index, read_2d_ui, read_2d_arr_ui, read_3d_ui);
    }
  }

  void read_many_lanes(sampler with, const guarded_image& image) {
    const layout table = random.pick(layouts);
    const lane_coordinates at = hostile_lanes(with, image);
    // Cases 4, 5 and 6 all fall to the default, so line reads get about half of these calls. The
    // results are dropped, because only the memory that a read touches matters here.
    switch (random.between(1, 6)) {
      case 1: return void(read4_2d(table, with, image, at[0], at[1]));
      case 2: return void(read4_3d(table, with, image, at));
      case 3: return void(read8_2d(table, with, image, at, hostile_lanes(with, image)));
      default: return void(read_line(table, with, image, random.hostile_line(image)));
    }
  }
};
DORVEX_TEST_EACH_BUILD(Hostile);

TEST_P(Hostile, NoReadLeavesTheImage) {
  const char* setting = std::getenv("DORVEX_HOSTILE_CALLS");
  const long long calls = setting != nullptr ? std::stoll(setting) : 300'000;
  // A failure here is a crash, so the seed is printed beforehand.
  std::cout << calls << " calls with DORVEX_SEED=" << test_seed() << std::endl;

  const std::vector<guarded_image> images = hostile_images();
  // The count goes up only after a read. A sampler with clamp_none makes no promise to stay
  // inside, so it is skipped and another is drawn without using up a call.
  for (long long made = 0; made < calls && !HasFailure();) {
    const sampler with = random.pick(legal_samplers());
    if (with.address == clamp_none) continue;
    // Rounding a coordinate to an index depends on the mode, so a new one is drawn for each read.
    std::fesetround(random.pick(rounding_modes));
    const guarded_image& image = random.pick(images);
    random.one_in(4) ? read_one_lane(with, image) : read_many_lanes(with, image);
    ++made;
  }
}

}  // namespace
}  // namespace dorvex::test
