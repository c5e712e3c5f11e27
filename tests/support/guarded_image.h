// Images that turn a stray access into a crash.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

#include "dorvex/host.h"

namespace dorvex::test {

using texel = std::array<std::int32_t, 4>;

// The end of each row that touches an unmapped page. A row of 256 texels touches one at both.
enum class flush { left, right };

// Unmapped pages also lie where the rows above and below, and the slices before and behind, would
// be. The texels are random, with many zeros and many that do not fit a float.
class guarded_image {
public:
  explicit guarded_image(host::image_size size, flush side = flush::right);

  // Millions of texels on one axis, back to back. Only those near either end are not zero.
  static guarded_image long_axis(host::image_size size, flush side);

  [[nodiscard]] const image_descriptor& descriptor() const { return descriptor_; }
  [[nodiscard]] int length(int axis) const { return descriptor_.max_index[axis] + 1; }

  // Throws when the texel is not in the image.
  [[nodiscard]] texel& at(std::int64_t x, std::int64_t y, std::int64_t z = 0) const;

  template <class Paint>
  void paint(Paint texel_for) const {
    for (int z = 0; z < length(2); ++z) {
      for (int y = 0; y < length(1); ++y) {
        for (int x = 0; x < length(0); ++x) at(x, y, z) = texel_for(x, y, z);
      }
    }
  }

private:
  guarded_image() = default;

  std::shared_ptr<char> mapping_;
  image_descriptor descriptor_{};
};

std::ostream& operator<<(std::ostream& out, const guarded_image& image);

}  // namespace dorvex::test
