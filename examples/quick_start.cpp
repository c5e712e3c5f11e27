#include <dorvex/host.h>

#include <cstdio>

int main() {
  using namespace dorvex;
  const host::plugin plugin(DORVEX_LIBRARY_PATH);  // Picks the best tables for this processor.
  pixel texels[2] = {{0, 10, 20, 30}, {100, 110, 120, 130}};
  const image_descriptor image = host::describe(texels, {.width = 2, .height = 1});

  constexpr sampler smooth{.address = address_mode::clamp_edge, .filter = filter_mode::linear};
  const float4 colour = plugin[transposed::read_2d_ff[smooth]](&image, float4{0.75f, 0.5f});
  std::printf("%g %g %g %g\n", colour[0], colour[1], colour[2], colour[3]);  // 25 35 45 55

  // Four lanes at once: four x and four y give four reds, then the greens, blues and alphas.
  const host::floats16 four = plugin.call(transposed::read4_2d_ff[smooth], image,
                                          float4{0.5f, 0.75f, 1.0f, 1.5f}, float4{});
  std::printf("%g %g %g %g\n", four[0], four[1], four[2], four[3]);  // 0 25 50 100
}
