/*
 * Reserves address space with all access closed, then opens just the pages that hold texels, so a
 * read that strays into a neighbouring page crashes. The constructor gives each row its own pages,
 * while long_axis opens one run for the whole image. The descriptor must be filled in before at or
 * paint is used, as both take their sizes from it.
 */
#include "support/guarded_image.h"

#include <sys/mman.h>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace dorvex::test {
namespace {

constexpr std::size_t page = 4096;

std::size_t whole_pages(std::size_t bytes) { return (bytes + page - 1) / page * page; }

std::shared_ptr<char> reserve(std::size_t bytes) {
  void* start = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (start == MAP_FAILED) throw std::runtime_error("cannot map a test image");
  // munmap needs the size, so the deleter keeps it. Copies of an image share this mapping, and the
  // last one closes it.
  return {static_cast<char*>(start), [bytes](char* mapped) { munmap(mapped, bytes); }};
}

// Opens the pages for `bytes` bytes, and returns where those begin.
char* open_pages(char* first_page, std::size_t bytes, flush side) {
  if (mprotect(first_page, whole_pages(bytes), PROT_READ | PROT_WRITE) != 0) {
    throw std::runtime_error("cannot open a test image's pages");
  }
  // Nine texels are 144 bytes, so a right-flush row starts at byte 3952 and ends with its page.
  return side == flush::left ? first_page : first_page + whole_pages(bytes) - bytes;
}

// The remainders keep their sign: the third channel is -1, 0 or 1, and the last fits a float
// exactly.
texel random_texel(std::mt19937& random) {
  const auto any = [&] { return static_cast<std::int32_t>(random()); };
  return {any(), any() % 1000, any() % 2, any() % (1 << 24)};
}

}  // namespace

guarded_image::guarded_image(host::image_size size, flush side) {
  const auto height = static_cast<std::size_t>(size.height);
  const auto depth = static_cast<std::size_t>(size.depth);
  const std::size_t row_bytes = static_cast<std::size_t>(size.width) * sizeof(texel);
  // A closed page follows each row, a closed row each slice, and a closed slice lies at either end
  // of the mapping.
  const std::size_t row_pitch = whole_pages(row_bytes) + page;
  const std::size_t slice_pitch = row_pitch * (height + 1);
  mapping_ = reserve(slice_pitch * (depth + 2));

  const auto open_row = [&](std::size_t y, std::size_t z) {
    return open_pages(mapping_.get() + (z + 1) * slice_pitch + y * row_pitch, row_bytes, side);
  };
  for (std::size_t z = 0; z < depth; ++z) {
    for (std::size_t y = 0; y < height; ++y) open_row(y, z);
  }
  descriptor_ = host::describe(open_row(0, 0), size, static_cast<std::int64_t>(row_pitch),
                               static_cast<std::int64_t>(slice_pitch));

  std::mt19937 random;
  paint([&](int, int, int) { return random_texel(random); });
}

// The longest length alone sets the size of the mapping, so the other two must be 1, and it must
// be at least 256.
guarded_image guarded_image::long_axis(host::image_size size, flush side) {
  const auto texels = static_cast<std::size_t>(std::max({size.width, size.height, size.depth}));
  guarded_image image;
  image.mapping_ = reserve(whole_pages(texels * sizeof(texel)) + 2 * page);
  void* pixels = open_pages(image.mapping_.get() + page, texels * sizeof(texel), side);
  image.descriptor_ = host::describe(pixels, size);

  std::mt19937 random;
  for (std::size_t index = 0; index < 256; ++index) {
    static_cast<texel*>(pixels)[index] = random_texel(random);
    static_cast<texel*>(pixels)[texels - 1 - index] = random_texel(random);
  }
  return image;
}

texel& guarded_image::at(std::int64_t x, std::int64_t y, std::int64_t z) const {
  if (x < 0 || x >= length(0) || y < 0 || y >= length(1) || z < 0 || z >= length(2)) {
    throw std::out_of_range("the test asked for a texel outside its image");
  }
  // The pitches count bytes, so they are added before the cast to texels.
  const std::int64_t row = y * descriptor_.row_pitch + z * descriptor_.slice_pitch;
  return reinterpret_cast<texel*>(static_cast<char*>(descriptor_.data) + row)[x];
}

std::ostream& operator<<(std::ostream& out, const guarded_image& image) {
  return out << image.length(0) << " x " << image.length(1) << " x " << image.length(2) << " image";
}

}  // namespace dorvex::test
