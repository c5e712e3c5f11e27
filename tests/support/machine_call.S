// void machine_call(machine_state*): see machine_call.h.
#define WORD __SIZEOF_POINTER__
#define STACK 256
#define STACK_BYTES 160
#define FUNCTION 416
#define USE_AVX (FUNCTION + WORD)
#define REGISTERS (FUNCTION + 2 * WORD)
#define RESULT (FUNCTION + 8 * WORD)
#define POPPED (FUNCTION + 9 * WORD)
#define CLOBBERED (FUNCTION + 10 * WORD)
#define CANARY 0x5ca1ab1e

// The state lives in BX and the frame in BP, so a callee that spoils either crashes the call.
#ifdef __x86_64__
#define AX %rax
#define BX %rbx
#define CX %rcx
#define BP %rbp
#define SP %rsp
#define KEPT r12, r13, r14, r15
#define KEPT_REVERSED r15, r14, r13, r12
#define KEPT_COUNT 4
#else
#define AX %eax
#define BX %ebx
#define CX %ecx
#define BP %ebp
#define SP %esp
#define KEPT esi, edi
#define KEPT_REVERSED edi, esi
#define KEPT_COUNT 2
#endif

.macro find_arguments into
  mov BP, \into
  and $-32, \into
  sub $(64 + STACK_BYTES + 16), \into
.endm

.macro for_vectors avx, sse
  cmpb $0, USE_AVX(BX)
  je 1f
  .irp n, 0, 1, 2, 3, 4, 5, 6, 7
    \avx \n
  .endr
  jmp 2f
1:
  .irp n, 0, 1, 2, 3, 4, 5, 6, 7
    \sse \n
  .endr
2:
.endm

.macro load_ymm n
  vmovups (32 * \n)(BX), %ymm\n
.endm
.macro load_xmm n
  movups (32 * \n)(BX), %xmm\n
.endm
.macro store_ymm n
  vmovups %ymm\n, (32 * \n)(BX)
.endm
.macro store_xmm n
  movups %xmm\n, (32 * \n)(BX)
.endm

  .text
  .globl machine_call
  .type machine_call, @function
machine_call:
  push BP
  mov SP, BP
  push BX
  .irp kept, KEPT
    push %\kept
    mov $CANARY, %\kept
  .endr
#ifdef __x86_64__
  mov %rdi, BX
#else
  mov 8(BP), BX
#endif

  find_arguments AX
  mov AX, SP
  mov $STACK_BYTES, CX
3:
  mov (STACK - WORD)(BX, CX), AX
  mov AX, -WORD(SP, CX)
  sub $WORD, CX
  jnz 3b

  for_vectors load_ymm, load_xmm
#ifdef __x86_64__
  mov REGISTERS(BX), %rdi
  mov (REGISTERS + 8)(BX), %rsi
  mov (REGISTERS + 16)(BX), %rdx
  mov (REGISTERS + 24)(BX), %rcx
  mov (REGISTERS + 32)(BX), %r8
  mov (REGISTERS + 40)(BX), %r9
#endif
  call *FUNCTION(BX)

  mov AX, RESULT(BX)
  for_vectors store_ymm, store_xmm
  find_arguments AX
  mov SP, CX
  sub AX, CX
  mov CX, POPPED(BX)

  lea (-WORD * (KEPT_COUNT + 1))(BP), SP
  .irp kept, KEPT_REVERSED
    xor $CANARY, %\kept
    or %\kept, CLOBBERED(BX)
    pop %\kept
  .endr
  pop BX
  pop BP
  ret
  .size machine_call, . - machine_call

  .section .note.GNU-stack, "", @progbits
