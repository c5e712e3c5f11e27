// Each signature, called from assembly. A caller made by the same compiler as the library would
// agree with any convention at all.
#include <bit>
#include <cstring>

#include "support/harness.h"
#include "support/machine_call.h"

namespace dorvex::test {
namespace {

constexpr bool is_64_bit = sizeof(void*) == 8;

// Places arguments: words in the integer registers or on the stack, and vectors where told.
class call {
public:
  call(untyped_function* function, bool avx) {
    std::memset(state_.vectors, 0xff, sizeof state_.vectors);  // Unused halves hold NaN.
    state_.function = reinterpret_cast<const void*>(function);
    state_.use_avx = avx ? 1 : 0;
  }

  // The comma fold places the values from left to right, and a later call carries on where the
  // last one stopped, so words must come in the order of the parameters.
  template <class... Words>
  call& words(Words... values) {
    (word(values), ...);
    return *this;
  }

  template <class Vector>
  call& in_register(int number, const Vector& value) {
    // A 16-byte value fills just the low half, and the rest keeps the constructor's NaN. An array
    // of two float4 fills a whole ymm register.
    std::memcpy(state_.vectors[number], &value, sizeof value);
    return *this;
  }

  template <class Value>
  call& on_stack(std::size_t offset, const Value& value) {
    // The offset is in bytes, and `word` does not know of it when it counts its own stack places.
    // A test that uses both must keep them from overlapping.
    std::memcpy(state_.stack + offset, &value, sizeof value);
    return *this;
  }

  // Returns the integer result register.
  std::uintptr_t run(std::uintptr_t popped = 0) {
    machine_call(&state_);
    EXPECT_EQ(state_.popped, popped);
    EXPECT_EQ(state_.clobbered, 0U);
    return state_.result;
  }

  template <class Value>
  Value result() {
    // The call is made here, so asking twice calls twice. Results land in the array that held the
    // arguments, so a second call would not start from the same registers.
    run();
    Value value;
    std::memcpy(&value, state_.vectors[0], sizeof value);
    return value;
  }

  // From ymm0 and ymm1, or from xmm0 to xmm3.
  std::vector<float> four_pixel_result() {
    run();
    const int per_register = state_.use_avx != 0 ? 8 : 4;
    std::vector<float> values(16);
    for (int index = 0; index < 16; ++index) {
      // Value 13 comes from element 5 of register 1 with AVX, and from element 1 of register 3
      // without.
      values[static_cast<std::size_t>(index)] =
          state_.vectors[index / per_register][index % per_register];
    }
    return values;
  }

private:
  template <class Word>
  void word(Word value) {
    // In a 64-bit call the 32-bit word -3 becomes 0x55555555FFFFFFFD, so a callee that does not
    // extend the sign itself gets a wrong number.
    std::uintptr_t bits = ~std::uintptr_t{0} / 3;  // A 32-bit argument's upper half is junk.
    std::memcpy(&bits, &value, sizeof value);
    const std::size_t in_registers = is_64_bit ? 6 : 0;
    if (words_ < in_registers) {
      state_.registers[words_] = bits;
    } else {
      on_stack((words_ - in_registers) * sizeof bits, bits);
    }
    ++words_;
  }

  machine_state state_;
  std::size_t words_ = 0;
};

class Conventions : public each_build {
protected:
  const guarded_image image = ramp({12, 9, 5});
  const image_descriptor* const descriptor = &image.descriptor();
  const bool avx = GetParam() == host::instruction_set::AVX10;
  static constexpr sampler with = linear(clamp_edge);

  template <class Function>
  [[nodiscard]] call to(slot<Function> which) const {
    // Dropping the slot's type leaves an address without a signature, so the compiler cannot place
    // the arguments itself.
    return {plugin()[slot<untyped_function>{which.table, which.number}], avx};
  }

  // The pixels at the centres of texels (k + 1, k, k * slice_step), for k from 0.
  static std::vector<colour> diagonal(int count, int slice_step = 0) {
    std::vector<colour> pixels;
    for (int k = 0; k < count; ++k) {
      // For k = 2 and a slice step of 1 this is (300, 20, 1002, 0). No two pixels are alike, so a
      // swapped lane or half shows.
      pixels.push_back(reference::to_colour({100 * (k + 1), 10 * k, 1000 + k * slice_step, 0}));
    }
    return pixels;
  }

  // Pixel k of a write is (4k, 4k + 1, 4k + 2, 4k + 3), and the first goes to `position`.
  static constexpr int4 position{3, 2, -1, -1};
  static float4 written_pixel(int k) { return float4{0, 1, 2, 3} + static_cast<float>(4 * k); }
  static float4 written_channel(int channel, int first_pixel = 0) {
    return float4{0, 4, 8, 12} + static_cast<float>(4 * first_pixel + channel);
  }
  // Vector `index` of a write is one pixel in the row layout and one channel of four pixels in the
  // transposed one, yet both tables must store the same texels.
  static float4 quarter(layout table, int index, int first_pixel = 0) {
    return table == layout::row ? written_pixel(first_pixel + index)
                                : written_channel(index, first_pixel);
  }

  void expect_written(int count) const {
    for (int k = 0; k < count; ++k) {
      texel& stored = image.at(position[0] + k, position[1]);
      EXPECT_EQ(stored, (texel{4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 3}));
      // Clearing the texel stops the next check from passing on what an earlier write left.
      stored = {};
    }
  }
};
DORVEX_TEST_EACH_BUILD(Conventions);

// The halves put these points on texel centres, where linear filtering gives the texel itself. As
// in `diagonal`, x starts at texel 1 and y at texel 0.
constexpr float4 x_low{1.5f, 2.5f, 3.5f, 4.5f}, x_high{5.5f, 6.5f, 7.5f, 8.5f};
constexpr float4 y_low{0.5f, 1.5f, 2.5f, 3.5f}, y_high{4.5f, 5.5f, 6.5f, 7.5f};

TEST_P(Conventions, SingleLaneReads) {
  using namespace transposed;
  const auto read = [&](auto reads, auto coordinate) {
    return to(reads[nearest(clamp)]).words(descriptor).in_register(0, coordinate);
  };
  EXPECT_EQ(read(read_3d_ff, float4{1, 2, 3}).result<colour>(), (colour{100, 20, 1003, 0}));
  EXPECT_EQ(read(read_3d_fi, int4{1, 2, 3}).result<colour>(), (colour{100, 20, 1003, 0}));
  for (call integer_read : {read(read_3d_if, float4{1, 2, 3}), read(read_3d_uf, float4{1, 2, 3}),
                            read(read_3d_ii, int4{1, 2, 3}), read(read_3d_ui, int4{1, 2, 3})}) {
    EXPECT_EQ(integer_read.result<texel>(), (texel{100, 20, 1003, 0}));
  }
}

TEST_P(Conventions, FourLaneReadsReturnInRegisters) {
  for (const auto reads : {row::read4_2d_ff, transposed::read4_2d_ff}) {
    call read = to(reads[with]).words(descriptor).in_register(0, x_low).in_register(1, y_low);
    EXPECT_EQ(colours_of(read.four_pixel_result(), reads.table), diagonal(4));
  }
  for (const auto reads : {row::read4_3d_ff, transposed::read4_3d_ff}) {
    call read = to(reads[with]).words(descriptor).in_register(0, x_low);
    // The y vector serves as z too, so point k reads slice k, hence the slice step of 1 below.
    read.in_register(1, y_low).in_register(2, y_low);
    EXPECT_EQ(colours_of(read.four_pixel_result(), reads.table), diagonal(4, 1));
  }
}

TEST_P(Conventions, EightLaneReadsReturnThroughAHiddenPointer) {
  for (const auto reads : {row::read8_2d_ff, transposed::read8_2d_ff}) {
    alignas(32) float storage[36]{};
    // Without AVX the buffer sits 16 bytes past a 32-byte boundary, so a store that needs 32-byte
    // alignment would fault. The four spare floats make room for the shift.
    float* buffer = avx ? storage : storage + 4;
    call read = to(reads[with]).words(buffer, descriptor);
    if (avx) {
      read.in_register(0, std::array{x_low, x_high}).in_register(1, std::array{y_low, y_high});
    } else if (is_64_bit) {
      // A 64-bit caller without AVX passes 32-byte vectors in memory, with their two halves side
      // by side.
      read.on_stack(0, x_low).on_stack(16, x_high).on_stack(32, y_low).on_stack(48, y_high);
    } else {
      read.in_register(0, x_low).in_register(1, x_high).in_register(2, y_low).in_register(3,
                                                                                          y_high);
    }
    // The callee hands the hidden pointer back as its result. In 32-bit code it also pops that
    // pointer, 4 bytes, from the stack.
    EXPECT_EQ(read.run(is_64_bit ? 0 : 4), reinterpret_cast<std::uintptr_t>(buffer));
    EXPECT_EQ(colours_of({buffer, 32}, reads.table), diagonal(8));
  }
}

TEST_P(Conventions, LineReads) {
  alignas(16) float out[32];
  const auto check = [&](call read, layout table) {
    std::memset(out, 0, sizeof out);
    // Position -3 gives (4.5 - 3, 3.5 - 3) = (1.5, 0.5), the first point of the diagonal.
    read.in_register(0, float4{4.5f, 3.5f}).in_register(1, float4{1, 1});
    EXPECT_EQ(static_cast<int>(read.run()), 0);
    EXPECT_EQ(colours_of(out, table), diagonal(8));
  };
  constexpr std::int32_t start = -3;
  // Five points are rounded up to two groups of four, so eight pixels are expected.
  constexpr std::size_t count = 5;
  check(to(row::read_array_2d_ff[with]).words(descriptor, start, count, out), layout::row);
  check(to(transposed::read_array_2d_ff[with])
            .words(descriptor, start, count, out, out + 8, out + 16, out + 24),
        layout::transposed);
}

TEST_P(Conventions, SinglePixelWritesAndThePixelCopy) {
  using namespace transposed;
  const auto write = [&](auto which, auto value) {
    to(which).words(descriptor).in_register(0, value).in_register(1, position).run();
    expect_written(1);
  };
  write(write_2d_fi_clamp_none, written_pixel(0));
  write(write_2d_ii_clamp_none, int4{0, 1, 2, 3});
  write(write_2d_ui_clamp_none, uint4{0, 1, 2, 3});

  const texel source{0, 1, 2, 3};
  to(convert_pixel).words(&source, &image.at(position[0], position[1])).run();
  expect_written(1);
}

TEST_P(Conventions, FourPixelWrites) {
  for (const auto which : {row::write4_2d_fi_clamp_none, transposed::write4_2d_fi_clamp_none}) {
    call write = to(which).words(descriptor);
    // The position follows in register 4, or in 32-bit code on the stack. There it goes to offset
    // 16, since the descriptor takes the first 4 bytes and vectors are aligned to 16.
    for (int index = 0; index < 4; ++index) write.in_register(index, quarter(which.table, index));
    (is_64_bit ? write.in_register(4, position) : write.on_stack(16, position)).run();
    expect_written(4);
  }
}

TEST_P(Conventions, EightPixelWrites) {
  for (const auto which : {row::write8_2d_fi_clamp_none, transposed::write8_2d_fi_clamp_none}) {
    const auto value = [&](int index) {
      return std::array{quarter(which.table, index), quarter(which.table, index, 4)};
    };
    call write = to(which);
    if (avx) {
      for (int index = 0; index < 4; ++index) write.in_register(index, value(index));
      write.words(descriptor);
      is_64_bit ? write.in_register(4, position) : write.on_stack(16, position);
    } else if (is_64_bit) {
      write.on_stack(0, value(0)).on_stack(32, value(1)).on_stack(64, value(2));
      write.on_stack(96, value(3)).words(descriptor).in_register(0, position);
    } else {
      for (int half = 0; half < 4; ++half) {
        // Half 3 is the high half of value 1. Registers 0 to 3 are then full, so values 2 and 3 go
        // on the stack.
        write.in_register(half, value(half / 2)[static_cast<std::size_t>(half % 2)]);
      }
      write.on_stack(0, value(2)).on_stack(32, value(3));
      // The descriptor is placed by offset, since `words` would put it at 0, on top of value 2.
      // The position skips to 80, the next multiple of 16.
      write.on_stack(64, descriptor).on_stack(80, position);
    }
    write.run();
    expect_written(8);
  }
}

TEST_P(Conventions, RowWrites) {
  const std::intptr_t x = position[0], y = position[1];
  constexpr std::size_t count = 4;
  const float4 pixels[] = {written_pixel(0), written_pixel(1), written_pixel(2), written_pixel(3)};
  const float4 planes[] = {written_channel(0), written_channel(1), written_channel(2),
                           written_channel(3)};
  const auto planar = [&](auto which) {
    // These are eight words, so a 64-bit call passes the last two planes on the stack.
    return to(which).words(descriptor, x, y, count, planes, planes + 1, planes + 2, planes + 3);
  };

  call from_pixels = to(row::write_array_2d_fi_clamp_none).words(descriptor, x, y, count, pixels);
  for (call write : {from_pixels, planar(transposed::write_array_2d_fi_clamp_none)}) {
    EXPECT_EQ(static_cast<int>(write.run()), 1);
    expect_written(4);
  }

  EXPECT_EQ(static_cast<int>(planar(transposed::write8_array_2d_fi_clamp_none).run()), 1);
  // This relies on `expect_written` having cleared the texel after the earlier writes.
  EXPECT_EQ(image.at(x, y), texel{}) << "the eight-pixel row write writes nothing";
}

}  // namespace
}  // namespace dorvex::test
