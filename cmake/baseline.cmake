# The flags that take all of our code back to SSE2, exact arithmetic and the platform's calling
# convention, whatever CXXFLAGS or a parent project have switched on. A target that may use more adds
# it with dorvex_allow(). Later flags win, and ours come after CXXFLAGS.
include(CheckCXXCompilerFlag)

# Adds those of the flags that this compiler knows; some versions know only one of a pair.
function(dorvex_append_known list)
  foreach(flag ${ARGN})
    string(MAKE_C_IDENTIFIER DORVEX_KNOWS${flag} known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known})
      list(APPEND ${list} ${flag})
    endif()
  endforeach()
  set(${list} ${${list}} PARENT_SCOPE)
endfunction()

# -march serves both word sizes and undoes another -march, but no -m<extension>. Switching SSE3 off
# takes every later SSE and AVX with it. The others are those that Clang uses unasked.
set(baseline -march=x86-64 -mtune=generic -msse2 -mno-sse3 -mno-gfni -mno-sahf
  -mno-bmi -mno-bmi2 -mno-lzcnt -mno-movbe -mno-popcnt -mno-tbm)
dorvex_append_known(baseline -mno-apxf -mno-avx10.1-256 -mno-avx10.1-512)

# The slots keep the platform's convention: arguments on the stack in 32 bits, the caller cleans
# up, and the stack is promised 16 bytes, no more. Our assembly is written in AT&T syntax.
list(APPEND baseline -mregparm=0 -mno-rtd -mstack-alignment=16 -mno-stackrealign -masm=att)

# Results are defined to the bit, so no x87 may be used, no product and sum fused, and denormals
# neither flushed nor assumed away. Clang warns of options that override others, as ours must.
list(APPEND baseline -mfpmath=sse -ffp-contract=off -fno-fast-math -fdenormal-fp-math=ieee)
dorvex_append_known(baseline -Wno-overriding-option -Wno-overriding-t-option)

# CMake drops an option that it has seen before, here and below, unless it is part of a group.
list(JOIN baseline " " baseline)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:${baseline}>")

# A program linked with -ffast-math or -Ofast starts by having denormals flushed to zero.
add_link_options(-fno-fast-math -O2)

function(dorvex_allow target extension)
  target_compile_options(${target} PRIVATE "SHELL:-msse2 -m${extension}")
endfunction()
