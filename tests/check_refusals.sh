#!/usr/bin/env bash
# Checks that compilers and flags which would get wrong pixels are refused, and that others are not.
# Usage, from the top of the tree: check_refusals.sh CLANG BITS EMULATOR libdorvex_host.a dorvex.so
set -euo pipefail
clang=$1 bits=$2 emulator=$3 host=$4 library=$5
flags=(-w -std=c++20 -m"$bits" -Isrc -Isrc/frame/include -Ihost/include)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Usage: expect WORDS COMMAND...
expect() {
  local output
  output=$("${@:2}" 2>&1 | tr '\n' ' ') || true
  if [[ $output != *"$1"* ]]; then
    printf '%s: expected "%s", found "%s"\n' "${*:2}" "$1" "$output"
    status=1
  fi
}

# Linked first, this offers every caller its own copies of the host's inline functions.
"$clang" "${flags[@]}" -mavx -DCALLS=read4_2d -Dmain=rival -c tests/caller.cpp -o "$work/rival.o"

# Usage: run_caller CALLS COMPILER [FLAG...]
run_caller() {
  "${@:2}" "${flags[@]}" -DCALLS="$1" "$work/rival.o" tests/caller.cpp "$host" -o "$work/caller" &&
    "$emulator" -cpu max "$work/caller" "$library"
}

never='use plugin.call(slot, ...), or compile as'
expect 'throws right' run_caller read4_2d "$clang" -msse2
expect 'right throws' run_caller read4_3d "$clang" -mavx
expect "$never" run_caller read4_2d "$clang" -mavx512f
expect "$never" run_caller read4_3d g++ -msse2
expect 'right throws' run_caller read8 g++ -mavx
expect 'right right' run_caller portable g++ -msse2
expect 'right right' run_caller portable "$clang" -mavx2
if ((bits == 64)); then
  expect 'throws right' run_caller read8 g++
  expect 'right right' run_caller write4 g++
  expect 'throws right' run_caller write8 g++
  expect 'right throws' run_caller write8 "$clang" -mavx
else
  expect 'compile with -msse2' run_caller portable g++
  expect "$never" run_caller read8 "$clang" -msse2
  expect "$never" run_caller write4 "$clang" -msse2
  expect "$never" run_caller write8 "$clang" -mavx
fi

# Our own sources, under flags that come after the build's own and so cannot be undone. Each row is
# a build, its own extension, and flags that it must refuse; a compiler may not know some of them.
compile() { "$clang" "${flags[@]}" -fsyntax-only -msse2 "$@"; }
while read -r build own refused; do
  if compile -m"$own" $refused -x c++ /dev/null 2>/dev/null; then
    expect 'its own instruction set' compile src/single/writes.cpp -DDORVEX_BUILD="$build" \
      -m"$own" $refused
  fi
done <<'ROWS'
AVX10 avx -mavx2
AVX10 avx -mfma
AVX10 avx -mf16c
AVX10 avx -mpopcnt
AVX10 sse4.1
SSE41 sse4.1 -msse4.2
SSE41 sse4.1 -mavx
SSE41 sse4.1 -msse4a
SSE3 sse2 -msse3
SSE3 sse2 -mgfni
SSE3 sse2 -mbmi
SSE3 sse2 -mbmi2
SSE3 sse2 -mlzcnt
SSE3 sse2 -mmovbe
SSE3 sse2 -mtbm
SSE3 sse2 -mapxf
ROWS
if ((bits == 64)); then
  expect 'its own instruction set' compile src/single/writes.cpp -DDORVEX_BUILD=SSE3 -msahf
fi
expect 'with fast math' compile src/single/writes.cpp -DDORVEX_BUILD=SSE3 -ffast-math
expect 'with fast math' compile src/single/writes.cpp -DDORVEX_BUILD=SSE3 -ffinite-math-only
expect 'in other registers' compile host/wide_calls.cpp -DDORVEX_VARIANT=sse_calls -mavx

exit $status
