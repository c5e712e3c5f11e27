// Compiled twice, with and without AVX. Everything here has internal linkage and uses no inline
// function of the standard library, so the linker cannot mix the two up.
#include "wide_calls.h"

#include <cstring>

namespace dorvex::host {
namespace {

template <class Vector>
Vector load(const float* from, unsigned index = 0) {
  Vector value;
  std::memcpy(&value, from + index * sizeof(Vector) / sizeof(float), sizeof value);
  return value;
}

#ifdef __i386__

// A slot's stack arguments, padded to the longest list so that one relay serves all.
union stack_arguments {
  struct {
    float4 colours[4];
    const image_descriptor* image;
    int4 position;
  } split_write8;
  struct {
    const image_descriptor* image;
    int4 position;
  } write;
  struct {
    eight_pixels* result;
    const image_descriptor* image;
  } read8;
};
static_assert(sizeof(stack_arguments) == 96);

#ifdef __AVX__
constexpr unsigned register_bytes = 32;
#define DORVEX_LOAD_FOURTH "vmovups (%eax), %ymm3\n"
#else
constexpr unsigned register_bytes = 16;
#define DORVEX_LOAD_FOURTH "movups (%eax), %xmm3\n"
#endif

// The platform has put three vectors in registers. This adds the fourth, which the slots want
// there too, and lays out the stack arguments. `fourth` has 32 readable bytes.
template <class Vector>
[[gnu::naked]] void relay(Vector, Vector, Vector, const void* /*fourth*/, const stack_arguments&,
                          const void* /*function*/) {
  asm("push %ebp\n"
      "mov %esp, %ebp\n"
      "mov 8(%ebp), %eax\n" DORVEX_LOAD_FOURTH
      "and $-16, %esp\n"
      "mov 12(%ebp), %eax\n"
      "mov $96 / 4, %ecx\n"
      "1: pushl -4(%eax, %ecx, 4)\n"
      "dec %ecx\n"
      "jnz 1b\n"
      "call *16(%ebp)\n"
      "leave\n"
      "ret");
}

template <class Vector, class Function>
void call_with_four(Function* function, const float* vectors, const stack_arguments& stack) {
  const Vector fourth[2] = {load<Vector>(vectors, 3)};
  relay(load<Vector>(vectors, 0), load<Vector>(vectors, 1), load<Vector>(vectors, 2), fourth, stack,
        reinterpret_cast<const void*>(function));
}

#endif  // __i386__

void read4_2d(read4_2d_function* function, const image_descriptor* image, float4 x, float4 y,
              float* result) {
  const four_pixels pixels = function(image, x, y);
  std::memcpy(result, &pixels, sizeof pixels);
}

void read4_3d(read4_3d_function* function, const image_descriptor* image, float4 x, float4 y,
              float4 z, float* result) {
  const four_pixels pixels = function(image, x, y, z);
  std::memcpy(result, &pixels, sizeof pixels);
}

void read8_2d(read8_2d_function* function, const image_descriptor* image, const float* x,
              const float* y, float* result) {
#if defined(__i386__) && !defined(__AVX__)
  eight_pixels pixels;
  const float8 coordinates[2] = {load<float8>(x), load<float8>(y)};
  call_with_four<float4>(function, reinterpret_cast<const float*>(coordinates),
                         {.read8 = {&pixels, image}});
#else
  const eight_pixels pixels = function(image, load<float8>(x), load<float8>(y));
#endif
  std::memcpy(result, &pixels, sizeof pixels);
}

template <class Vector, class Function>
void write(Function* function, const image_descriptor* image, const float* colours, int4 position) {
#ifdef __i386__
  if constexpr (sizeof(Vector) > register_bytes) {
    // Eight halves: four in registers and four on the stack.
    stack_arguments stack{.split_write8 = {{}, image, position}};
    std::memcpy(stack.split_write8.colours, colours + 16, sizeof stack.split_write8.colours);
    call_with_four<float4>(function, colours, stack);
  } else {
    call_with_four<Vector>(function, colours, {.write = {image, position}});
  }
#else
  function(image, load<Vector>(colours, 0), load<Vector>(colours, 1), load<Vector>(colours, 2),
           load<Vector>(colours, 3), position);
#endif
}

}  // namespace

constexpr const wide_calls* this_variant = &DORVEX_VARIANT;
static_assert(callable_tables<read4_2d_function>() ==
                  (this_variant == &avx_calls ? table_set::avx : table_set::sse),
              "these flags put four pixels in other registers than the tables do: remove the "
              "-march or -m flag that follows the host's own");

const wide_calls DORVEX_VARIANT{read4_2d, read4_3d, read8_2d, write<float4>, write<float8>};

}  // namespace dorvex::host
