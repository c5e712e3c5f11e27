// Refuses compiler flags that would change a build's conventions, instructions or results.
// cmake/baseline.cmake undoes such flags, so only those that come after its own are met here.
#pragma once

#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__
#error "dorvex cannot be built with fast math: it relies on exact rounding, NaN and the infinities"
#endif

namespace dorvex::DORVEX_BUILD {

enum class build { AVX10, SSE41, SSE3, none };

// The extensions in the first test are those that Clang uses unasked, and that come with no build's
// own instruction set. In 32 bits every processor has LAHF and SAHF.
inline constexpr build build_of_these_flags =
#if defined(__AVX2__) || defined(__FMA__) || defined(__F16C__) || defined(__SSE4A__) ||   \
    defined(__GFNI__) || defined(__BMI__) || defined(__BMI2__) || defined(__LZCNT__) ||   \
    defined(__MOVBE__) || defined(__POPCNT__) || defined(__TBM__) || defined(__EGPR__) || \
    (defined(__x86_64__) && defined(__LAHF_SAHF__))
    build::none;
#elif defined(__AVX__)
    build::AVX10;
#elif defined(__SSE4_1__) && !defined(__SSE4_2__)
    build::SSE41;
#elif !defined(__SSE3__)
    build::SSE3;
#else
    build::none;
#endif

static_assert(build_of_these_flags == build::DORVEX_BUILD,
              "each build of dorvex needs exactly its own instruction set, which also decides its "
              "result registers: remove the -march or -m flag that follows the build's own");

}  // namespace dorvex::DORVEX_BUILD
