# The flags that take all of our code back to SSE2 and exact arithmetic, whatever CXXFLAGS or a
# parent project have switched on. A target that may use more adds it with dorvex_allow().
include(CheckCXXCompilerFlag)

# -march serves both word sizes and undoes another -march, but no -m<extension>. Switching SSE3 off
# takes every later SSE and AVX with it. The others are those that Clang uses unasked.
set(baseline -march=x86-64 -mtune=generic -msse2 -mno-sse3 -mno-gfni
  -mno-bmi -mno-bmi2 -mno-lzcnt -mno-movbe -mno-popcnt -mno-tbm)
foreach(extension apxf avx10.1-256 avx10.1-512) # Only some versions know these.
  string(MAKE_C_IDENTIFIER DORVEX_KNOWS_${extension} known)
  check_cxx_compiler_flag(-mno-${extension} ${known})
  if(${known})
    list(APPEND baseline -mno-${extension})
  endif()
endforeach()

# Results are defined to the bit, so no x87 may be used and no product and sum fused. In the other
# order, Clang 14 warns of the last two.
list(APPEND baseline -mfpmath=sse -ffp-contract=off -fno-fast-math)

# CMake drops an option that it has seen before, here and below, unless it is part of a group.
list(JOIN baseline " " baseline)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:${baseline}>")

# A program linked with -ffast-math or -Ofast starts by having denormals flushed to zero.
add_link_options(-fno-fast-math -O2)

function(dorvex_allow target extension)
  target_compile_options(${target} PRIVATE "SHELL:-msse2 -m${extension}")
endfunction()
