// The lane-wise operations that all sampling is written in, for the instruction set being built.
//
// The source is compiled once per instruction set, and DORVEX_BUILD names the build. It is also the
// namespace of all code, or the linker could hand one build another's copy of an inline function.
// For the same reason nothing here calls the standard library.
#pragma once

#include <immintrin.h>

#include <cstdint>

#include "dorvex/descriptor.h"
#include "dorvex/vectors.h"
#include "frame/flags_check.h"

// A helper that is not inlined would pass its vectors through the stack.
#define DORVEX_INLINE [[gnu::always_inline]] inline
#define DORVEX_INLINE_LAMBDA __attribute__((always_inline))

namespace dorvex::DORVEX_BUILD {

template <class To, class From>
DORVEX_INLINE To bits_as(From value) {
  return __builtin_bit_cast(To, value);
}

DORVEX_INLINE float4 splat(float value) { return float4{value, value, value, value}; }
DORVEX_INLINE int4 splat(std::int32_t value) { return int4{value, value, value, value}; }

// A comparison yields a mask: -1 in the lanes where it holds, 0 elsewhere. These look at sign bits
// alone, so they also find the negative lanes of an index vector.
DORVEX_INLINE int sign_bits(int4 lanes) { return _mm_movemask_ps(bits_as<float4>(lanes)); }
DORVEX_INLINE bool any(int4 mask) { return sign_bits(mask) != 0; }
DORVEX_INLINE bool all(int4 mask) { return sign_bits(mask) == 0b1111; }
DORVEX_INLINE bool has_bit(int bits, int lane) { return (bits >> lane & 1) != 0; }

// Integer sums that may wrap around.
DORVEX_INLINE int4 wrapping_add(int4 a, int4 b) {
  return bits_as<int4>(bits_as<uint4>(a) + bits_as<uint4>(b));
}
DORVEX_INLINE int4 wrapping_subtract(int4 a, int4 b) {
  return bits_as<int4>(bits_as<uint4>(a) - bits_as<uint4>(b));
}

// Both conversions to integers give INT32_MIN for NaN and for values out of range. `to_int` and
// `to_float` round by the current rounding mode.
DORVEX_INLINE int4 trunc(float4 value) { return bits_as<int4>(_mm_cvttps_epi32(value)); }
DORVEX_INLINE int4 to_int(float4 value) { return bits_as<int4>(_mm_cvtps_epi32(value)); }
DORVEX_INLINE float4 to_float(int4 value) { return __builtin_convertvector(value, float4); }

// A NaN value takes the bound.
DORVEX_INLINE float4 min(float4 value, float4 bound) { return _mm_min_ps(value, bound); }
DORVEX_INLINE float4 max(float4 value, float4 bound) { return _mm_max_ps(value, bound); }

// Clang makes one instruction of each where the build has it, and masks where it does not.
DORVEX_INLINE int4 imin(int4 a, int4 b) { return a < b ? a : b; }
DORVEX_INLINE int4 imax(int4 a, int4 b) { return a > b ? a : b; }
DORVEX_INLINE uint4 umin(uint4 a, uint4 b) { return a < b ? a : b; }

DORVEX_INLINE float4 abs(float4 value, int4 abs_mask = splat(INT32_MAX)) {
  return bits_as<float4>(bits_as<int4>(value) & abs_mask);
}

// floor and rint (ties to even) are exact for every finite value, in every rounding mode.
#ifdef __SSE4_1__

DORVEX_INLINE float4 floor(float4 value) {
  return _mm_round_ps(value, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

DORVEX_INLINE float4 rint(float4 value) {
  return _mm_round_ps(value, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

DORVEX_INLINE float4 rint_layer(float4 value, const image_descriptor&) { return rint(value); }

#else

// NaN and +infinity give -2^31, and -infinity 2^31. Linear clamp to border lets that show.
DORVEX_INLINE float4 floor(float4 value) {
  const int4 truncated = trunc(value);
  const float4 rounded = to_float(wrapping_add(truncated, value < to_float(truncated)));
  // One signed comparison finds the finite magnitudes from 2^31 up: the sum moves the bit patterns
  // of infinity and NaN past INT32_MAX.
  const int4 shift = splat(0x00800000);
  const int4 huge =
      wrapping_add(bits_as<int4>(abs(value)), shift) >= bits_as<int4>(splat(0x1p31f)) + shift;
  return huge ? value : rounded;
}

DORVEX_INLINE float4 rint(float4 value) {
  const int4 truncated = trunc(value);
  const float4 rest = abs(value - to_float(truncated));
  const int4 away = (rest > 0.5f) | ((rest == 0.5f) & ((truncated & 1) != 0));
  const int4 sign = (value < 0.0f) | 1;
  return abs(value) < 0x1p23f ? to_float(wrapping_add(truncated, away & sign)) : value;
}

// This build rounds an array's layer by the current rounding mode. The layer is clamped next, so
// the sign of a zero does not matter.
DORVEX_INLINE float4 rint_layer(float4 value, const image_descriptor& image) {
  return abs(value) < image.lane_constants->rint_limit ? to_float(to_int(value)) : value;
}

#endif

// The same value, of which the optimizer knows nothing. It costs no instruction.
template <class Vector>
DORVEX_INLINE Vector opaque(Vector value) {
  asm("" : "+x"(value));
  return value;
}

// One lane of a vector of indices. With 64-bit registers it is quicker to move the lanes out in
// pairs and split them there, which Clang would undo if it could see it.
DORVEX_INLINE std::intptr_t index_in(int4 indices, int lane) {
  if constexpr (sizeof(std::intptr_t) == 4) return indices[lane];
  std::int64_t pair = bits_as<__m128i>(indices)[lane / 2];
  asm("" : "+r"(pair));
  return static_cast<std::int32_t>(lane % 2 == 0 ? pair : pair >> 32);
}

// Blends with a known zero could be folded as if the rounding mode were the default, which changes
// the sign of a zero in another.
DORVEX_INLINE float4 border_colour() { return opaque(float4{}); }

// Exactly this order of operations, each rounded on its own, for one pixel or for four.
template <class Pixels, class Weight>
DORVEX_INLINE Pixels lerp(Pixels from, Pixels to, Weight weight) {
  return from + weight * (to - from);
}

}  // namespace dorvex::DORVEX_BUILD
