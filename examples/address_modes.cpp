// Draws a small pattern, samples it turned and far beyond its edges with each address mode and
// filter, and saves the eight views as one PNG. Usage: address_modes picture.png
#include <dorvex/host.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <system_error>
#include <vector>

namespace {

using namespace dorvex;

constexpr int pattern_side = 8;
constexpr int view_side = 200;
constexpr int gap = 8;
// A gap follows each of the four views and one comes first: 4 * 208 + 8 = 840. The height is 2 *
// 208 + 8 = 424.
constexpr int width = 4 * (view_side + gap) + gap;
constexpr int height = 2 * (view_side + gap) + gap;

// Three bytes with no padding, so the picture can go to the PNG writer as it is. The defaults
// leave the gaps white.
struct rgb {
  std::uint8_t red = 255, green = 255, blue = 255;
};

// A letter F on a gradient, which shows any mirroring.
void draw_pattern(const host::plugin& plugin, const image_descriptor& image) {
  constexpr std::uint8_t letter[pattern_side] = {0, 0x3c, 0x20, 0x38, 0x20, 0x20, 0x20, 0};
  for (int y = 0; y < pattern_side; ++y) {
    for (int x = 0; x < pattern_side; ++x) {
      // The shift comes before the mask, so the highest bit is the leftmost texel.
      const bool inked = (letter[y] << x & 0x80) != 0;
      // The gradient stays within a byte: at x = y = 7 it is 244, 208, 88.
      const int4 colour =
          inked ? int4{255, 255, 255} : int4{20 + 32 * x, 40 + 24 * y, 200 - 16 * x};
      plugin[transposed::write_2d_ii_clamp_none](&image, colour, int4{x, y});
    }
  }
}

// One line read for each row of the view.
void draw_view(const host::plugin& plugin, const image_descriptor& image, sampler with,
               rgb* corner) {
  constexpr float4 centre{0.5f, 0.5f};
  // Coordinates are normalized, so the 200 pixels of a line span 2.9 image widths, tilted by about
  // 12 degrees.
  const float4 across = float4{2.9f, -0.6f} / view_side;
  const float4 down = float4{0.6f, 2.9f} / view_side;
  for (int y = -view_side / 2; y < view_side / 2; ++y, corner += width) {
    float4 colours[view_side];
    // The first index is -100, so the origin passed is the middle of the line and not its left
    // end. The row layout stores whole pixels, which fits an array of `float4`.
    plugin[row::read_array_2d_ff[with]](&image, -view_side / 2, view_side,
                                        centre + down * static_cast<float>(y), across,
                                        reinterpret_cast<float*>(colours));
    for (int x = 0; x < view_side; ++x) {
      // The cast drops the fraction and needs values from 0 to 255; the pattern holds no others.
      const auto channel = [&](int index) { return static_cast<std::uint8_t>(colours[x][index]); };
      corner[x] = {channel(0), channel(1), channel(2)};
    }
  }
}

// Through a stream of our own, since stb's file writer does not report a failed write.
void save(const std::string& path, const std::vector<rgb>& picture) {
  std::ofstream file(path, std::ios::binary);
  // Captures nothing, so that it converts to the plain function pointer stb takes. The stream
  // arrives as its context argument.
  const auto append = [](void* stream, void* bytes, int count) {
    static_cast<std::ofstream*>(stream)->write(static_cast<const char*>(bytes), count);
  };
  // Flushing pushes out what is still buffered, so a full disk is noticed here and not lost in the
  // destructor. The stride of 0 means rows without gaps.
  if (!file || stbi_write_png_to_func(append, &file, width, height, 3, picture.data(), 0) == 0 ||
      !file.flush()) {
    throw std::system_error(errno, std::generic_category(), "cannot write " + path);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 2) throw std::invalid_argument("usage: address_modes picture.png");

  const host::plugin plugin(DORVEX_LIBRARY_PATH);
  // Uninitialized until `draw_pattern` has written all 64 texels, so no view may be drawn before
  // that.
  pixel texels[pattern_side][pattern_side];
  const image_descriptor image = host::describe(texels, {pattern_side, pattern_side});
  draw_pattern(plugin, image);

  using enum address_mode;
  std::vector<rgb> picture(std::size_t{width} * height);
  std::size_t top = gap;
  for (const filter_mode filter : {filter_mode::nearest, filter_mode::linear}) {
    std::size_t left = gap;
    for (const address_mode address : {clamp, clamp_edge, clamp_repeat, clamp_mirrored_repeat}) {
      // The second view of the first row starts at pixel 8 * 840 + 216 = 6936.
      draw_view(plugin, image, {.address = address, .normalized = true, .filter = filter},
                &picture[top * width + left]);
      left += view_side + gap;
    }
    top += view_side + gap;
  }

  save(argv[1], picture);
  std::cout << "Wrote " << argv[1] << " with the " << name_of(host::best_instruction_set())
            << " tables.\n";
} catch (const std::exception& error) {
  std::cerr << "address_modes: " << error.what() << '\n';
  return 1;
}
