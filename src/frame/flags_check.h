// Refuses compiler flags that would change a build's conventions, instructions or results.
// cmake/baseline.cmake undoes such flags, so only those that come after its own are met here.
#pragma once

#if defined(__FAST_MATH__) || __FINITE_MATH_ONLY__
#error "dorvex cannot be built with fast math: it relies on exact rounding, NaN and the infinities"
#endif

#if defined(__AVX2__) || defined(__FMA__) || defined(__SSE4A__) || defined(__GFNI__) ||  \
    defined(__BMI__) || defined(__BMI2__) || defined(__LZCNT__) || defined(__MOVBE__) || \
    defined(__TBM__) || defined(__EGPR__)
#define DORVEX_FLAGS_SUIT none
#elif defined(__AVX__)
#define DORVEX_FLAGS_SUIT AVX10
#elif defined(__SSE4_2__) || defined(__POPCNT__)
#define DORVEX_FLAGS_SUIT none
#elif defined(__SSE4_1__)
#define DORVEX_FLAGS_SUIT SSE41
#elif defined(__SSE3__)
#define DORVEX_FLAGS_SUIT none
#else
#define DORVEX_FLAGS_SUIT SSE3
#endif

namespace dorvex {

enum class build { AVX10, SSE41, SSE3, none };

static_assert(
    build::DORVEX_FLAGS_SUIT == build::DORVEX_BUILD,
    "each build of dorvex needs exactly its own instruction set, which also decides the "
    "registers of its results: remove the -march or -m flag that follows the build's own");

}  // namespace dorvex
