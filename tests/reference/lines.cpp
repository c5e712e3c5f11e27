/*
 * Works out, one group of four points at a time, what a 2D line read stores, and records the path
 * taken and a letter for each group. The sampler picks the entry point, and the origin, step and
 * positions then decide between runs, broadcasts, zeros and full four-lane reads. Every step goes
 * through put, which appends pixels and moves the shared group counter on, so the loops of a path
 * must run in order and each begins where the last one stopped. Whatever a path leaves over is
 * filled with zeros. A line_reader is used up by one line.
 */
#include "reference/lines.h"

#include <algorithm>
#include <cmath>

namespace dorvex::reference {
namespace {

using enum address_mode;
using std::int64_t;

// Lies between 0 and 1 for finite values, so -5.5 gives 0.5. Infinity and NaN give NaN, which
// fails the comparison in nearest_border.
float fraction(float value) { return value - std::floor(value); }
// Positions wrap at 32 bits, so 2^31 becomes -2^31, and are then rounded to a float.
float wrapped(int64_t position) { return static_cast<float>(static_cast<std::int32_t>(position)); }
// The further out a position is, the smaller the origin's weight must be for a run. Position 2^21
// gives 1 - 0.25 = 0.75, and from 2^23 on nothing passes.
float exactness_bound(int64_t position) { return 1 - std::abs(wrapped(position) * 0x1p-23f); }

// A vector comparison sets each lane that holds to -1, so the negated sum counts them.
int lanes_where(int4 holds) { return -(holds[0] + holds[1] + holds[2] + holds[3]); }

// Produces a line's groups in order. `walking` says how a group's positions are formed.
class line_reader {
public:
  line_reader(const reader& source, layout table, const line& line)
      : from(source), planes(table == layout::transposed), points(line) {}

  line_result per_group() {
    while (more()) four_lane_read();
    return done("per group");
  }

  // Within 2^24 on either side of zero, every whole position is exact as a float. Beyond that,
  // each group is sampled.
  line_result nearest_border() {
    const bool exact = points.start >= -(1 << 24) && points.start + 4 * groups - 1 <= 1 << 24;
    // With a fraction of 1 - 2^-22, a count of 2 gives the bound 1 - 2^-23 and passes. A count of
    // 3 gives 1 - 2^-22, and since the comparison is strict the line is general.
    if (exact && points.step[0] == 1 && points.step[1] == 0 &&
        fraction(points.origin[0]) < exactness_bound(count - 1)) {
      return unit_step();
    }
    while (more()) put('g', from.four_2d(at(0), at(1)));
    return done("general");
  }

  line_result linear() {
    if (border() && culled()) return done("culled");
    for (int axis = 0; axis < 2 && !border(); ++axis) {
      // Written as a negation so that a NaN origin also becomes 2^30.
      if (!(points.origin[axis] < 0x1p30f)) points.origin[axis] = 0x1p30f;
    }
    const bool horizontal = points.step[1] == 0;
    // Here the rows and their weight stay the same all along the line while x is sampled afresh.
    // Both rows must be inside the image.
    if (steps_exactly(1) && !steps_exactly(0) && horizontal && origin(1).low >= 0 &&
        origin(1).high < length(1)) {
      return fixed_row();
    }
    if (!steps_exactly(0) || !steps_exactly(1) || !fits(0) || !fits(1)) return general();
    // From here on at() forms each group's positions from the integer position, rounded once, and
    // no longer from the running sum.
    walking = true;
    return horizontal ? row_walk() : diagonal_walk();
  }

private:
  // Only a reference is kept, so the reader must outlive this object.
  const reader& from;
  const bool planes;
  // A copy, since linear() may lower the origin. It must be declared before count, groups and
  // running_positions, whose initial values are taken from it.
  line points;
  const int64_t count = static_cast<int64_t>(points.count);
  // Rounded up, so 5 points make two groups and 8 pixels.
  const int64_t groups = (count + 3) / 4;
  int64_t group = 0;
  // Grows by adding 4.0f in put, so rounding errors carry over from group to group, and from 2^26
  // on it stands still.
  float4 running_positions = fresh_positions();
  bool walking = false;
  line_result result;

  [[nodiscard]] bool more() const { return group < groups; }
  [[nodiscard]] bool border() const { return from.with.address == clamp; }
  [[nodiscard]] int64_t length(int axis) const { return from.image.length(axis); }
  [[nodiscard]] float size(int axis) const { return static_cast<float>(length(axis)); }
  [[nodiscard]] tap_pair origin(int axis) const { return from.raw_taps(points.origin[axis]); }
  [[nodiscard]] int64_t step(int axis) const { return static_cast<int64_t>(points.step[axis]); }

  [[nodiscard]] float4 fresh_positions() const {
    const int64_t first = points.start + 4 * group;
    return float4{wrapped(first), wrapped(first + 1), wrapped(first + 2), wrapped(first + 3)};
  }

  [[nodiscard]] float4 at(int axis) const {
    return points.origin[axis] +
           points.step[axis] * (walking ? fresh_positions() : running_positions);
  }

  // The pixels are computed before the call moves on, so callers can use at() and walked() for the
  // group being stored.
  void put(char how, const std::vector<colour>& pixels) {
    result.groups += how;
    result.pixels.insert(result.pixels.end(), pixels.begin(), pixels.end());
    running_positions += 4.0f;
    ++group;
  }

  void zeros() { put('0', std::vector<colour>(4)); }
  void four_lane_read() { put('4', from.four_2d(at(0), at(1))); }

  // Whatever is left of a line is the border colour.
  line_result done(const char* path) {
    while (more()) zeros();
    result.path = path;
    return result;
  }

  line_result unit_step() {
    const float y = points.origin[1];
    // A NaN fails both comparisons, so it gives a line of zeros like a row outside the image.
    if (!(y >= 0 && y < size(1))) return done("unit step");

    // The planes add 4 to x itself, where the rows compute it from the position. With origin 1 -
    // 1.25 * 2^-20, position 16 gives 17 - 2^-19 and column 16. Carried over from position 12, it
    // is 13 - 2^-20 + 4, which rounds to 17.
    const bool carries_x = planes && !from.with.normalized;
    float4 carried = at(0);
    const auto x = [&] { return carries_x ? carried : at(0); };
    const auto inside = [&] {
      return lanes_where(x() * (from.with.normalized ? size(0) : 1.0f) < size(0));
    };
    for (; more() && lanes_where(x() >= 0) == 0; carried += 4.0f) zeros();
    if (more() && lanes_where(x() >= 0) < 4) {
      put('4', from.four_2d(x(), at(1)));
      carried += 4.0f;
    }
    if (more() && !from.with.normalized && x()[0] < size(0)) {
      // The planes fix the number of copied groups in advance, while the rows test each group. For
      // width 9 and x = 2.5 this is 7 * 0.25 = 1.75, so one group.
      const float planned = std::trunc((size(0) + 0.5f - x()[0]) * 0.25f);
      float copied = 0;
      // The column is taken from x once and then counted as an integer, so later points keep to
      // the run even where their own coordinate would round to another column.
      for (auto column = static_cast<int64_t>(x()[0]);
           more() && column + 3 < length(0) && (planes ? copied < planned : inside() == 4);
           ++copied) {
        std::vector<colour> pixels(4);
        for (colour& pixel : pixels) pixel = from.converted(column++, static_cast<int64_t>(y));
        put('r', pixels);
      }
      carried += copied * 4.0f;
    }
    if (more() && inside() > 0) put('4', from.four_2d(x(), at(1)));
    return done("unit step");
  }

  // Only the first and last point are looked at. From -3 in steps of 0.25, 10 points end at -0.75,
  // so the line is culled. Its third group is zero throughout, although point 11 at -0.25 would
  // touch column 0.
  [[nodiscard]] bool culled() const {
    for (int axis = 0; axis < 2; ++axis) {
      const float first = points.origin[axis] + points.step[axis] * wrapped(points.start);
      const float last =
          points.origin[axis] + points.step[axis] * wrapped(points.start + count - 1);
      const float high = first > last ? first : last;
      const float low = first < last ? first : last;
      if (high <= -0.5f || size(axis) <= low - 0.5f) return true;
    }
    return false;
  }

  // With a whole step, every point has the origin's weight and its taps can be found with
  // integers. The weight must also be strictly below the bound: 0.75 at a last position of 2^21 is
  // refused.
  [[nodiscard]] bool steps_exactly(int axis) const {
    const float by = points.step[axis];
    return by == std::floor(by) && by >= -0x1p31f && by < 0x1p31f &&
           origin(axis).weight < exactness_bound(points.start + count - 1);
  }

  // Makes sure that no tap leaves the 32-bit range, including the points that fill up the last
  // group. Taps change in one direction only, so the two ends are enough.
  [[nodiscard]] bool fits(int axis) const {
    const int64_t last_position = points.start + 4 * groups - 1;
    const tap_pair pair = origin(axis);
    // The braces matter: this form of minmax returns values, while the form with two arguments
    // would return references to temporaries.
    const auto [lowest, highest] =
        std::minmax({step(axis) * points.start, step(axis) * last_position});
    return points.origin[axis] - 0.5f >= -0x1p31f && points.origin[axis] < 0x1p31f &&
           last_position <= INT32_MAX && pair.low + lowest >= INT32_MIN &&
           pair.high + highest <= INT32_MAX;
  }

  // The lanes of the current group with at least that many taps outside on one axis.
  [[nodiscard]] int lanes_outside(int taps) const {
    int lanes = 0;
    for (int lane = 0; lane < 4; ++lane) {
      const auto outside = [&](int axis) {
        const tap_pair pair = from.raw_taps(at(axis)[lane]);
        const auto is_out = [&](int64_t tap) { return tap < 0 || tap >= length(axis) ? 1 : 0; };
        return is_out(pair.low) + is_out(pair.high);
      };
      if (outside(0) >= taps || outside(1) >= taps) ++lanes;
    }
    return lanes;
  }

  // No loop is entered again once it is left. With clamp to edge the second loop samples the whole
  // line. With a border, x from -6 in steps of 0.5 over width 9 gives three zero groups up to
  // -0.5, five samples up to 9.5, and zeros from 10 on.
  line_result general() {
    const auto sample = [&] { put('g', from.four_2d(at(0), at(1), false)); };
    while (more() && border() && lanes_outside(2) == 4) zeros();
    while (more() && (!border() || lanes_outside(1) > 0)) sample();
    while (more() && lanes_outside(1) == 0) sample();
    while (more() && lanes_outside(2) < 4) sample();
    return done("general");
  }

  // Over width 9, x from -3 in steps of 0.5 has an outside tap in its first two groups, then four
  // groups from 1 to 8.5 inside, and then four-lane reads again. With a border, only the planes
  // stop reading once all lanes are outside.
  line_result fixed_row() {
    const auto left = [&] { return lanes_where(at(0) <= -0.5f); };
    const auto right = [&] { return lanes_where(size(0) <= at(0) - 0.5f); };
    while (more() && border() && (points.step[0] >= 0 ? left() : right()) == 4) zeros();
    while (more() && lanes_outside(1) > 0) four_lane_read();
    while (more() && lanes_outside(1) == 0) put('r', from.four_2d(at(0), at(1)));
    while (more() && !(border() && planes && left() + right() == 4)) four_lane_read();
    return done("fixed row");
  }

  // The taps of one lane of the current group in a walk.
  [[nodiscard]] tap_pair walked(int axis, int lane) const {
    const tap_pair pair = origin(axis);
    const int64_t moved = step(axis) * (points.start + 4 * group + lane);
    return {pair.low + moved, pair.high + moved, pair.weight};
  }

  // These four tests follow the direction of travel: before means not yet in the image, past means
  // already out of it. Lane 3 is the furthest along and lane 0 the furthest behind, so one lane
  // answers for the group. A step of 0 counts as forward.
  [[nodiscard]] bool all_before(int axis) const {
    return step(axis) >= 0 ? walked(axis, 3).high < 0 : walked(axis, 3).low >= length(axis);
  }
  [[nodiscard]] bool some_before(int axis) const {
    return step(axis) >= 0 ? walked(axis, 0).low < 0 : walked(axis, 0).high >= length(axis);
  }
  [[nodiscard]] bool some_past(int axis) const {
    return step(axis) >= 0 ? walked(axis, 3).high >= length(axis) : walked(axis, 3).low < 0;
  }
  [[nodiscard]] bool all_past(int axis) const {
    return step(axis) >= 0 ? walked(axis, 0).low >= length(axis) : walked(axis, 0).high < 0;
  }

  [[nodiscard]] colour walked_pixel(int lane) const {
    const auto confined = [&](int64_t tap, int axis) -> int64_t {
      // With a border, -1 stands for outside, and taps that are already negative stay so.
      if (border()) return tap < length(axis) ? tap : -1;
      return std::clamp<int64_t>(tap, 0, length(axis) - 1);
    };
    const tap_pair x = walked(0, lane);
    const tap_pair y = walked(1, lane);
    const auto row = [&](int64_t index) {
      if (index < 0) return colour{};
      const colour left = from.converted(confined(x.low, 0), index);
      if (x.low == x.high) return left;
      return lerp(left, from.converted(confined(x.high, 0), index), x.weight);
    };
    const int64_t upper = confined(y.low, 1);
    const int64_t lower = confined(y.high, 1);
    colour pixel = row(upper);
    // The rows are equal when y falls on a whole row, when both taps are held at the same edge, or
    // when both are outside.
    if (upper == lower) return pixel;
    if (lower >= 0) return lerp(pixel, row(lower), y.weight);
    // A lower row outside the image counts as zero, so the blend only takes the weighted part
    // away: 100 at weight 0.25 leaves 75.
    for (float& channel : pixel) channel -= y.weight * channel;
    return pixel;
  }

  void walk_group() {
    put('r', {walked_pixel(0), walked_pixel(1), walked_pixel(2), walked_pixel(3)});
  }

  template <class Condition>
  void broadcast_while(Condition holds) {
    // Sampled once, at lane 0 of the current group, and then reused. This holds only while all
    // points share one pixel, beyond an edge or with a step of zero.
    const colour pixel = from.single({2}, float4{at(0)[0], at(1)[0]});
    while (more() && holds()) put('b', std::vector<colour>(4, pixel));
  }

  // The planes let a run go on for one group whose last tap alone is outside. Going forward that
  // tap must be exactly the length, as with high taps 9 to 12 at width 12. Going backward it must
  // be -1, after an even number of groups.
  [[nodiscard]] bool run_takes_one_more(int64_t run_length) const {
    if (!planes || run_length == 0 || origin(0).low == origin(0).high) return false;
    if (border() && origin(1).high >= length(1)) return false;
    if (step(0) == 1) return walked(0, 3).high == length(0);
    return step(0) == -1 && walked(0, 3).low == -1 && run_length % 2 == 0;
  }

  // From 5.5 with step 1 and start -10 over width 9, the taps are -5 to -2 (b), -1 to 2 (4), 3 to
  // 6 (r), 7 to 10 (4) and 11 to 14 (b).
  line_result row_walk() {
    if (step(0) == 0) {
      broadcast_while([] { return true; });
      return done("zero step");
    }
    if (!border()) broadcast_while([&] { return all_before(0); });
    while (more() && all_before(0)) zeros();
    // One group is enough: its last lane has reached the image, so the next group starts at least
    // one column further in.
    if (more() && some_before(0)) four_lane_read();
    const int64_t run_start = group;
    while (more() && !some_past(0)) walk_group();
    if (more() && run_takes_one_more(group - run_start)) walk_group();
    if (more() && !all_past(0)) four_lane_read();
    if (!border()) broadcast_while([] { return true; });
    return done("row walk");
  }

  line_result diagonal_walk() {
    while (more() && border() && all_before(1)) zeros();
    while (more() && border() && all_before(0)) zeros();
    while (more() && (some_before(0) || some_before(1))) four_lane_read();
    while (more() && !some_past(0) && !some_past(1)) walk_group();
    // Going forward in x, four-lane reads go on until both axes are past, even if one axis left
    // long ago. Going backward, one read is made and the rest is zero, as in 4rr400.
    while (more() && !(border() && all_past(0) && all_past(1))) {
      four_lane_read();
      if (border() && step(0) < 0) break;
    }
    return done("diagonal walk");
  }
};

}  // namespace

line_result read_line(const reader& from, layout table, const line& points) {
  line_reader reads(from, table, points);
  const sampler with = from.with;
  if (with.filter == filter_mode::nearest) {
    return with.address == clamp ? reads.nearest_border() : reads.per_group();
  }
  return with.normalized || with.address == clamp_none ? reads.per_group() : reads.linear();
}

// Gives what sampling yields, whichever path read_line would choose. The layout passed on has no
// effect, since per_group does not look at it.
std::vector<colour> sample_each_point(const reader& from, const line& points) {
  return line_reader(from, layout::row, points).per_group().pixels;
}

}  // namespace dorvex::reference
