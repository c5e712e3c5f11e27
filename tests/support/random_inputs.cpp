/*
 * Draws test inputs from one seeded engine, so a run can be repeated only while the draws keep
 * their number and order. Raw values are hostile numbers or texel positions near the ends of an
 * axis. Coordinates for lanes are then taken to the sampler's units and limits, while lines stay
 * in texels. A hostile line begins as an ordinary one and has some of its numbers replaced.
 */
#include "support/random_inputs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <string>

namespace dorvex::test {
namespace {

// Relies on the order of address_mode: the repeating modes have the highest values.
bool repeats(sampler with) { return with.address >= address_mode::clamp_repeat; }

}  // namespace

// Without the variable the seed is 1, so plain runs repeat. Text that is not a number makes
// std::stoul throw.
unsigned test_seed() {
  const char* setting = std::getenv("DORVEX_SEED");
  return setting != nullptr ? static_cast<unsigned>(std::stoul(setting)) : 1;
}

float random_inputs::hostile_float() {
  if (one_in(4)) return std::bit_cast<float>(bits());
  constexpr float magnitudes[] = {0,       1e-45f,  1e-38f,  1e-9f,   0.5f,     1,       1.75f,
                                  0x1p22f, 0x1p23f, 0x1p24f, 0x1p29f, 0x1p30f,  0x1p31f, 0x1p32f,
                                  1e9f,    3e9f,    1.2e38f, 3e38f,   INFINITY, NAN};
  const float value = pick(magnitudes) * (one_in(2) ? 1.0f : -1.0f);
  // Moves by one float, so 0 becomes the smallest denormal and infinity can become the largest
  // finite value.
  return one_in(3) ? std::nextafter(value, one_in(2) ? INFINITY : -INFINITY) : value;
}

std::int32_t random_inputs::hostile_int() {
  if (one_in(4)) return bits();
  constexpr int powers[] = {0, 21, 22, 23, 24, 26, 30, 31};
  // 64 bits hold 2^31 plus the offset. The narrowing below then wraps, so 2^31 + 5 becomes
  // INT32_MIN + 5.
  const std::int64_t value = (std::int64_t{1} << pick(powers)) * (one_in(2) ? 1 : -1);
  return static_cast<std::int32_t>(value + between(-12, 12));
}

float random_inputs::fraction() { return static_cast<float>(between(0, 1 << 24)) * 0x1p-24f; }

float random_inputs::texel_coordinate(int length) {
  // For length 100 the whole part is from -3 to 24, or from 76 to 103 when counted from the far
  // end.
  const int depth = between(-3, std::min(length, 24));
  const auto whole = static_cast<float>(one_in(2) ? depth : length - depth);
  if (one_in(2)) return whole + fraction();
  const float value = whole + static_cast<float>(between(0, 3)) * 0.25f;
  return one_in(4) ? std::nextafter(value, one_in(2) ? INFINITY : -INFINITY) : value;
}

// Takes a coordinate in texels to the sampler's units and into its limits.
float random_inputs::legal(sampler with, float texels, int length) {
  const auto size = static_cast<float>(length);
  const float scale = with.normalized ? size : 1.0f;
  const float value = texels / scale;
  if (repeats(with)) return std::isfinite(value) ? value : 0.0f;
  if (with.address != address_mode::clamp_none) return value;

  // Checked after the trip through the sampler's units, because the division may have rounded.
  // With length 8, linear accepts 0.5 to 7.5 and NaN fails; nearest turns away only -1 and below.
  const float scaled = value * scale;
  const bool inside = with.filter == filter_mode::linear
                          ? scaled >= 0.5f && scaled - 0.5f <= size - 1.0f
                          : !(scaled <= -1.0f);
  // The middle of an axis is exact in either unit.
  return inside ? value : size / scale * 0.5f;
}

float random_inputs::coordinate(sampler with, int length) {
  if (one_in(8)) return legal(with, hostile_float(), length);
  // Whole periods are added after the conversion, when 1 stands for the full length of the axis.
  const float periods = repeats(with) ? static_cast<float>(between(-2, 2)) : 0.0f;
  return legal(with, texel_coordinate(length), length) + periods;
}

lane_coordinates random_inputs::lanes(sampler with, const guarded_image& image) {
  lane_coordinates result;
  for (int axis = 0; axis < 3; ++axis) {
    const int length = image.length(axis);
    float first = texel_coordinate(length);
    if (one_in(3)) first = std::floor(first) + 0.5f;
    const auto step = static_cast<float>(axis == 0 ? between(-1, 2) : 0);
    // One bit for each lane that gets a coordinate of its own: all four, a single one (0b0100 is
    // lane 2) or none.
    const int scattered = one_in(4) ? 0b1111 : one_in(4) ? 1 << between(0, 3) : 0;
    for (int lane = 0; lane < 4; ++lane) {
      result[static_cast<std::size_t>(axis)][lane] =
          (scattered >> lane & 1) != 0
              ? coordinate(with, length)
              : legal(with, first + step * static_cast<float>(lane), length);
    }
  }
  return result;
}

reference::line random_inputs::line(const guarded_image& image, bool exact) {
  reference::line line;
  line.count = static_cast<std::size_t>(between(0, one_in(30) ? 600 : 48));
  line.start = one_in(8) ? between(-4000, 4000) : between(-24, 8);
  // The position at which the line is at or near the image.
  const auto near_image = static_cast<float>(line.start + between(0, 24));

  for (int axis = 0; axis < 2; ++axis) {
    const auto eighths = [&](float value) { return exact ? std::round(value * 8) / 8 : value; };
    float step = static_cast<float>(one_in(4) ? between(-5, 5) : one_in(2) ? 1 : -1);
    if (one_in(4)) step *= eighths(fraction());
    if (one_in(axis == 0 ? 10 : 2)) step *= 0;
    line.step[axis] = step;
    // Solves origin + step * near_image = target: with step 1, near_image -20 and target 3, the
    // origin is 23.
    line.origin[axis] = eighths(texel_coordinate(image.length(axis))) - step * near_image;
    // Finer fractions than the points can hold tell a walk from sampling point by point.
    if (!exact && one_in(2) && std::abs(line.start) < 100) line.origin[axis] = fraction() * 2 - 1;
  }
  return line;
}

reference::line random_inputs::hostile_line(const guarded_image& image) {
  reference::line hostile = line(image, false);
  if (one_in(3)) hostile.start = hostile_int();
  for (int axis = 0; axis < 2; ++axis) {
    if (one_in(4)) hostile.step[axis] = hostile_float();
    if (one_in(6)) hostile.origin[axis] = hostile_float();
    // Aim back at the image, from however far away that puts the origin.
    if (one_in(2)) {
      // Uses the start and step as they now stand, so this must follow their replacement. An
      // infinite or NaN step makes the origin non-finite too.
      const float position = static_cast<float>(hostile.start) + static_cast<float>(between(0, 12));
      hostile.origin[axis] = texel_coordinate(image.length(axis)) - hostile.step[axis] * position;
    }
  }
  return hostile;
}

}  // namespace dorvex::test
