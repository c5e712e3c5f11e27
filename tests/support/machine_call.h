// Calls a function with every argument placed by hand, so that no compiler has a say in it.
#pragma once

#include <cstddef>
#include <cstdint>

// machine_call.S knows these offsets.
struct machine_state {
  float vectors[8][8]{};  // ymm0-ymm7 before the call and after it. Without AVX, the low halves.
  unsigned char stack[160]{};  // The stack arguments, 16-byte aligned and never 32.
  const void* function = nullptr;
  std::uintptr_t use_avx = 0;
  std::uintptr_t registers[6]{};  // rdi, rsi, rdx, rcx, r8, r9. Unused in 32 bits.

  std::uintptr_t result = 0;     // rax or eax.
  std::uintptr_t popped = 0;     // The bytes of arguments that the callee took off the stack.
  std::uintptr_t clobbered = 0;  // Not 0 if a register that the callee must keep has changed.
};

static_assert(offsetof(machine_state, stack) == 256 && offsetof(machine_state, function) == 416);

extern "C" void machine_call(machine_state* state);
