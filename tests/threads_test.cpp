// The library keeps no state, so threads that share an image get what one thread gets.
#include <cstring>
#include <thread>

#include "support/harness.h"

namespace dorvex::test {
namespace {

class Threads : public each_build {};
DORVEX_TEST_EACH_BUILD(Threads);

TEST_P(Threads, DisjointRowsEqualTheSingleThreadedResult) {
  constexpr int side = 256;
  constexpr int threads = 8;
  const guarded_image source({side, side});

  // Every `stride`th row from `first`, each by another path.
  const auto resample = [&](const guarded_image& target, int first, int stride) {
    // The path of a row depends on y alone, so its pixels are the same whichever thread computes
    // them.
    constexpr float4 steps[] = {{1, 0}, {0.7f, 0}, {1, 1}, {0.6f, 0.35f}, {-2, 0}};
    float4 pixels[side];
    for (int y = first; y < side; y += stride) {
      // Positions run from -128 to 127 and the origin is about 111.3, so a step of 1 covers x from
      // about -16.7 to 238.3, across the left edge.
      plugin()[row::read_array_2d_ff[linear(y % 2 == 0 ? clamp : clamp_edge)]](
          &source.descriptor(), -side / 2, side, float4{side / 2.3f, static_cast<float>(y) + 0.3f},
          steps[y % 5], reinterpret_cast<float*>(pixels));
      plugin()[row::write_array_2d_fi_clamp_none](&target.descriptor(), 0, y, side,
                                                  reinterpret_cast<float*>(pixels));
    }
  };

  const guarded_image alone({side, side});
  resample(alone, 0, 1);

  const guarded_image together({side, side});
  std::vector<std::jthread> workers;
  workers.reserve(threads);
  for (int index = 0; index < threads; ++index) {
    // The index is copied because the loop changes it. Thread 3 takes rows 3, 11 and so on up to
    // 251, so neighbouring rows belong to different threads.
    workers.emplace_back([&, index] {
      for (int repeat = 0; repeat < 10; ++repeat) resample(together, index, threads);
    });
  }
  // Destroying a jthread joins it, so the rows are complete before they are compared.
  workers.clear();

  for (int y = 0; y < side; ++y) {
    EXPECT_EQ(std::memcmp(&together.at(0, y), &alone.at(0, y), side * sizeof(texel)), 0) << y;
  }
}

}  // namespace
}  // namespace dorvex::test
