// Writes of one pixel, of four or eight and of a row, and the pixel copy. All trust their position.
#include <cstddef>
#include <cstdint>

#include "frame/axis_rules.h"
#include "frame/buffers.h"
#include "frame/conventions.h"
#include "frame/entry_points.h"
#include "frame/texel.h"

namespace dorvex::DORVEX_BUILD {
namespace {

// The conversion gives INT32_MIN for whatever does not fit, and the mask flips that to INT32_MAX
// from 2^31 up. The host's `int_limit` may be the float just below, which does fit, so it is not
// the bound here.
template <class Floats>
DORVEX_INLINE auto to_pixel(Floats colour) {
  // A true lane of the comparison is all ones, so 3e9 converts to 0x80000000 and the XOR makes it
  // 0x7FFFFFFF. For -3e9 and NaN the comparison is false, and INT32_MIN stays.
  return to_int(colour) ^ (colour >= 0x1p31f);
}

DORVEX_INLINE pixel to_pixel(int4 colour) { return colour; }

DORVEX_INLINE pixel to_pixel(uint4 colour) {
  // Pixels are signed, so 3000000000 is stored as 2147483647. Without the minimum its bits would
  // read back as a negative number.
  return bits_as<pixel>(umin(colour, bits_as<uint4>(splat(INT32_MAX))));
}

template <int Axes, class Colour>
DORVEX_INLINE void write(const image_descriptor& image, Colour colour, int4 position) {
  // A 2D write ignores lanes 2 and 3, so a caller may leave anything there. In 3D lane 2 picks the
  // slice.
  const int slice = Axes == 3 ? position[z_axis] : 0;
  texel_at(address_of(image, position[x_axis], position[y_axis], slice)) = to_pixel(colour);
}

template <layout Layout>
DORVEX_INLINE void store_group(address first, four_pixels colours) {
  // The colours must be arranged before the store, since transposed ones arrive as a vector per
  // channel, while memory holds the channels of a pixel side by side.
  store_ascending(&texel_at(first), to_pixel(arrange<Layout>(colours)));
}

template <layout Layout>
DORVEX_INLINE void write4(const image_descriptor& image, float4 first, float4 second, float4 third,
                          float4 fourth, int4 position) {
  // The position names the first pixel and the other three go to its right, so x + 3 must lie
  // inside the image too.
  store_group<Layout>(address_of(image, position[x_axis], position[y_axis]),
                      join(first, second, third, fourth));
}

// In either layout the low halves hold pixels 0 to 3 and the high halves pixels 4 to 7.
template <layout Layout>
DORVEX_INLINE void write8(const image_descriptor& image, float8 first, float8 second, float8 third,
                          float8 fourth, int4 position) {
  write4<Layout>(image, piece<0>(first), piece<0>(second), piece<0>(third), piece<0>(fourth),
                 position);
  // The second half starts four texels on: with x = 3 the first call fills 3 to 6 and this one 7
  // to 10.
  write4<Layout>(image, piece<1>(first), piece<1>(second), piece<1>(third), piece<1>(fourth),
                 wrapping_add(position, int4{4, 0, 0, 0}));
}

template <class Source>
DORVEX_INLINE int write_array(address first, std::size_t count, Source colours) {
  // `load` counts in groups and `colour` in pixels, while the address moves by bytes. With a count
  // of 11, groups 0 and 1 cover pixels 0 to 7.
  for (std::size_t group = 0; group < count / 4; ++group) {
    store_group<Source::arrangement>(first + group * 4 * pixel_bytes, colours.load(group));
  }
  // The one to three pixels left over go singly, so that nothing past `count` is written. With 11
  // the loop runs from 8 to 10, and with a multiple of four not at all.
  for (std::size_t index = count - count % 4; index < count; ++index) {
    texel_at(first + index * pixel_bytes) = to_pixel(colours.colour(index));
  }
  // The result is 1 even for a count of zero, which writes nothing.
  return 1;
}

}  // namespace

#define DORVEX_WRITE(name, axes, colour_type)                                            \
  void DORVEX_ENTRY(transposed, name)(const image_descriptor* image, colour_type colour, \
                                      int4 position) {                                   \
    write<axes>(*image, colour, position);                                               \
  }

DORVEX_WRITE(write_2d_fi_clamp_none, 2, float4)
DORVEX_WRITE(write_3d_fi_clamp_none, 3, float4)
DORVEX_WRITE(write_2d_ii_clamp_none, 2, int4)
DORVEX_WRITE(write_3d_ii_clamp_none, 3, int4)
DORVEX_WRITE(write_2d_ui_clamp_none, 2, uint4)
DORVEX_WRITE(write_3d_ui_clamp_none, 3, uint4)

DORVEX_DEFINE_WRITE4(DORVEX_ENTRY(row, write4_2d_fi_clamp_none), write4<layout::row>)
DORVEX_DEFINE_WRITE4(DORVEX_ENTRY(transposed, write4_2d_fi_clamp_none), write4<layout::transposed>)
DORVEX_DEFINE_WRITE8(DORVEX_ENTRY(row, write8_2d_fi_clamp_none), write8<layout::row>)
DORVEX_DEFINE_WRITE8(DORVEX_ENTRY(transposed, write8_2d_fi_clamp_none), write8<layout::transposed>)

int DORVEX_ENTRY(row, write_array_2d_fi_clamp_none)(const image_descriptor* image, std::intptr_t x,
                                                    std::intptr_t y, std::size_t count,
                                                    const float* colours) {
  return write_array(address_of(*image, x, y), count, pixel_array<const float>{colours});
}

int DORVEX_ENTRY(transposed, write_array_2d_fi_clamp_none)(const image_descriptor* image,
                                                           std::intptr_t x, std::intptr_t y,
                                                           std::size_t count, const float* red,
                                                           const float* green, const float* blue,
                                                           const float* alpha) {
  // Element i of the four planes makes up pixel i, so each plane must hold `count` floats.
  return write_array(address_of(*image, x, y), count,
                     channel_planes<const float>{red, green, blue, alpha});
}

// The eight-pixel row write is empty by contract.
int DORVEX_ENTRY(row, write8_array_2d_fi_clamp_none)() { return 1; }
int DORVEX_ENTRY(transposed, write8_array_2d_fi_clamp_none)() { return 1; }

// The 16 bytes are copied unchanged. The source may have any alignment, but the destination must
// be 16-byte aligned, as the store goes through a plain `__m128i`.
void DORVEX_ENTRY(transposed, convert_pixel)(const void* source, void* destination) {
  *static_cast<__m128i*>(destination) = _mm_loadu_si128(static_cast<const __m128i_u*>(source));
}

}  // namespace dorvex::DORVEX_BUILD
