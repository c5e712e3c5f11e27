// The entry code of the slots whose calling convention depends on the word size.
//
// Each macro defines the slot function `entry`, which hands its arguments to the ordinary inline
// function `body`. In 64 bits the signatures already give the right registers. In 32 bits a slot
// takes four vectors in registers where the platform passes three, so a few lines of assembly
// pass on the fourth, and the caller's stack arguments, by reference.
#pragma once

#include "dorvex/signatures.h"
#include "frame/four_pixels.h"

namespace dorvex::DORVEX_BUILD {

#define DORVEX_PLAIN_READ8(entry, body)                                   \
  eight_pixels entry(const image_descriptor* image, float8 x, float8 y) { \
    return body(*image, x, y);                                            \
  }

#ifdef __x86_64__

#define DORVEX_PLAIN_WRITE(entry, body, vector)                                        \
  void entry(const image_descriptor* image, vector first, vector second, vector third, \
             vector fourth, int4 position) {                                           \
    body(*image, first, second, third, fourth, position);                              \
  }

#define DORVEX_DEFINE_WRITE4(entry, body) DORVEX_PLAIN_WRITE(entry, body, float4)
#define DORVEX_DEFINE_WRITE8(entry, body) DORVEX_PLAIN_WRITE(entry, body, float8)
#define DORVEX_DEFINE_READ8 DORVEX_PLAIN_READ8

#else

// Calls `receiver(first, second, third, const& fourth, const& stack_arguments)`. `spill` stores
// the fourth register, and `leave` is the instruction that returns.
#define DORVEX_RELAY(receiver, spill, leave) \
  asm("push %%ebp\n"                         \
      ".cfi_def_cfa_offset 8\n"              \
      ".cfi_offset %%ebp, -8\n"              \
      "mov %%esp, %%ebp\n"                   \
      ".cfi_def_cfa_register %%ebp\n"        \
      "and $-32, %%esp\n"                    \
      "sub $64, %%esp\n"                     \
      "lea 32(%%esp), %%eax\n" spill         \
      ", (%%eax)\n"                          \
      "mov %%eax, (%%esp)\n"                 \
      "lea 8(%%ebp), %%eax\n"                \
      "mov %%eax, 4(%%esp)\n"                \
      "call %P0\n"                           \
      "leave\n"                              \
      ".cfi_def_cfa %%esp, 4\n" leave        \
      :                                      \
      : "X"(receiver))

struct write_arguments {
  const image_descriptor* image;
  int4 position;
};

template <auto Body, class Vector>
void receive_write(Vector first, Vector second, Vector third, const Vector& fourth,
                   const write_arguments& stack) {
  Body(*stack.image, first, second, third, fourth, stack.position);
}

#define DORVEX_RELAYED_WRITE(entry, vector, receiver, spill)                                 \
  [[gnu::naked]] void entry(const image_descriptor*, vector, vector, vector, vector, int4) { \
    DORVEX_RELAY(receiver, spill, "ret");                                                    \
  }

#ifdef __AVX__

#define DORVEX_DEFINE_WRITE4(entry, body) \
  DORVEX_RELAYED_WRITE(entry, float4, (&receive_write<body, float4>), "vmovaps %%xmm3")
#define DORVEX_DEFINE_WRITE8(entry, body) \
  DORVEX_RELAYED_WRITE(entry, float8, (&receive_write<body, float8>), "vmovaps %%ymm3")
#define DORVEX_DEFINE_READ8 DORVEX_PLAIN_READ8

#else

// Without 256-bit registers, each wide argument travels as two halves.
struct split_write8_arguments {
  float4 third[2], fourth[2];
  write_arguments rest;
};

template <auto Body>
void receive_split_write8(float4 first_low, float4 first_high, float4 second_low,
                          const float4& second_high, const split_write8_arguments& stack) {
  Body(*stack.rest.image, join(first_low, first_high), join(second_low, second_high),
       join(stack.third[0], stack.third[1]), join(stack.fourth[0], stack.fourth[1]),
       stack.rest.position);
}

struct split_read8_arguments {
  eight_pixels* result;
  const image_descriptor* image;
};

template <auto Body>
eight_pixels* receive_split_read8(float4 x_low, float4 x_high, float4 y_low, const float4& y_high,
                                  const split_read8_arguments& stack) {
  *stack.result = Body(*stack.image, join(x_low, x_high), join(y_low, y_high));
  return stack.result;
}

#define DORVEX_DEFINE_WRITE4(entry, body) \
  DORVEX_RELAYED_WRITE(entry, float4, (&receive_write<body, float4>), "movaps %%xmm3")
#define DORVEX_DEFINE_WRITE8(entry, body) \
  DORVEX_RELAYED_WRITE(entry, float8, &receive_split_write8<body>, "movaps %%xmm3")
// The callee pops the hidden result pointer.
#define DORVEX_DEFINE_READ8(entry, body)                                       \
  [[gnu::naked]] eight_pixels entry(const image_descriptor*, float8, float8) { \
    DORVEX_RELAY(&receive_split_read8<body>, "movaps %%xmm3", "ret $4");       \
  }

#endif  // __AVX__
#endif  // __x86_64__

}  // namespace dorvex::DORVEX_BUILD
