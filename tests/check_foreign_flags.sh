#!/usr/bin/env bash
# Builds the library alone under flags that a builder may bring, and checks that each set gives the
# code of a build without them, or is refused in our own words. Flags that must be honoured, such as
# those of control-flow protection or frame pointers, are left to the other checks.
# Usage, from the top of the tree: check_foreign_flags.sh C_COMPILER CXX_COMPILER BITS
set -euo pipefail
cc=$1 cxx=$2 bits=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# The 32-bit library is made as a toolchain file makes it, by the compiler's target.
target=()
((bits == 64)) || target=(-DCMAKE_CXX_COMPILER_TARGET=i686-linux-gnu)

# Usage: build FOLDER CXXFLAGS LDFLAGS [CMAKE OPTION...]. Prints what went wrong, if anything.
build() {
  CXXFLAGS="$2" LDFLAGS="$3" cmake -S . -B "$work/$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "${target[@]}" "${@:4}" \
    >"$work/$1.log" 2>&1 &&
    cmake --build "$work/$1" --target dorvex >>"$work/$1.log" 2>&1 ||
    { grep -v -e '^--' -e '^\[' "$work/$1.log" | tr -s ' \n' ' ' | tail -c 2000; return; }
  tests/check_binary.sh "$(library "$1")"
}

# The library of a folder, which lies in the folder of its configuration if there are several.
library() { find "$work/$1" -name dorvex.so; }

# The disassembly of each of the library's objects in a folder, and the macros that each build's
# flags define, which also name the extensions that the compiler has not used.
code() {
  local config build object command
  config=$(dirname "$(library "$1")") config=${config#"$work/$1"}
  (cd "$work/$1" && find src -name '*.o' | sort | xargs objdump -d -r --no-show-raw-insn) |
    grep -v 'file format' # which names each object's path
  for build in AVX10 SSE41 SSE3; do
    object=$build.dir$config/single/reads.cpp.o
    command=$(sed -n "s|^ *\"command\": \"\(.*\) -o [^ ]*$object .*|\1|p" \
      "$work/$1/compile_commands.json")
    # -fuse-ld would draw a warning, and several configurations define the one that is built.
    $command -dM -E -x c++ /dev/null 2>/dev/null | grep -v CMAKE_INTDIR | sort
  done
}

plain=$(build plain "" "") || true
[[ -z $plain ]] || { printf 'Without foreign flags, the library did not build: %s\n' "$plain"; exit 1; }
code plain >"$work/plain.code"

# As a parent project would have them, in every configuration: for every target, and for the
# targets of one type, which the library is or is not.
parent() { printf 'add_compile_options(%s)\nadd_link_options(%s)\n' "$2" "$2" >"$work/$1.cmake"; }
parent parent --coverage
parent programs '$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:--coverage>'
parent modules '$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,MODULE_LIBRARY>:--coverage>'
# And a parent whose options name a target of its own.
echo 'int main() {}' >"$work/tool.cpp"
printf 'add_executable(tool %s)\nadd_link_options(LINKER:-Map=$<TARGET_FILE_DIR:tool>/map)\n' \
  "$work/tool.cpp" >"$work/tool.cmake"
# And parents that set a linker launcher of their own on the library once it has been added, in
# place of the library's or in front of it. Each launcher leaves a file named for its parent.
printf '#!/bin/sh\ntouch "$0.$1"\nshift\nexec "$@"\n' >"$work/log.sh"
launch() {
  printf '%s\n' "$2" >"$work/$1.launch.cmake"
  printf 'cmake_language(DEFER CALL include %s)\n' "$work/$1.launch.cmake" >"$work/$1.cmake"
}
launch replace "set_property(TARGET dorvex PROPERTY CXX_LINKER_LAUNCHER sh $work/log.sh replace)"
launch prefix "get_target_property(launchers dorvex CXX_LINKER_LAUNCHER)
set_property(TARGET dorvex PROPERTY CXX_LINKER_LAUNCHER sh $work/log.sh prefix \${launchers})"

# A row: the outcome ("same code", or words of the refusal), | CXXFLAGS | LDFLAGS | CMake options,
# which the shell expands.
rows=$(cat <<'ROWS'
same code | -march=native -march=x86-64-v4 -mgfni -msahf -mtbm -mpopcnt -mf16c -mapxf |
same code | -Ofast -ffp-model=fast -funsafe-math-optimizations -fdenormal-fp-math=preserve-sign |
same code | -ffast-math -fno-fast-math -Weverything -fuse-ld=lld |
same code | -mstack-alignment=32 -mstackrealign -fpatchable-function-entry=4 |
same code | -ffunction-sections | -fuse-ld=lld -Wl,--icf=all
same code | -ffunction-sections | -fuse-ld=gold -Wl,--icf=all
same code | -ffunction-sections | -fuse-ld=gold -Wl,--icf=all | -G "Unix Makefiles"
same code | | -fuse-ld=lld | -DCMAKE_CXX_STANDARD_LIBRARIES=-Wl,--icf=all
same code | -fsanitize=address,undefined | -fsanitize=address,undefined
same code | -mregparm=3 -mrtd -masm=intel |
same code | -fsplit-stack -Werror=missing-prototypes -fno-pie |
use the preset "sanitize" | --coverage |
use the preset "sanitize" | -pg |
use the preset "sanitize" | -fprofile-instr-generate |
use the preset "sanitize" | | | "-DCMAKE_MODULE_LINKER_FLAGS=--coverage -resource-dir=$work"
use the preset "sanitize" | | | -DCMAKE_PROJECT_INCLUDE_BEFORE="$work/parent.cmake"
use the preset "sanitize" | | | -DCMAKE_PROJECT_INCLUDE_BEFORE="$work/modules.cmake"
same code | | | -DCMAKE_PROJECT_INCLUDE_BEFORE="$work/programs.cmake"
same code | | | -DCMAKE_PROJECT_dorvex_INCLUDE="$work/tool.cmake"
same code | | -fuse-ld=lld -Wl,--icf=all | -DCMAKE_PROJECT_dorvex_INCLUDE="$work/replace.cmake"
same code | | -fuse-ld=lld -Wl,--icf=all | -DCMAKE_PROJECT_dorvex_INCLUDE="$work/prefix.cmake"
use the preset "sanitize" | | | -G "Ninja Multi-Config" -DCMAKE_CXX_FLAGS_DEBUG="-g --coverage"
same code | | | -G "Ninja Multi-Config" -DCMAKE_CONFIGURATION_TYPES=Fast -DCMAKE_CXX_FLAGS_FAST=-DNDEBUG
ROWS
)

number=0
while IFS='|' read -r outcome cxxflags ldflags options; do
  outcome=$(echo $outcome) number=$((number + 1))
  # Each compiler knows some of these, and each word size some. A flag that only draws a warning,
  # such as -fuse-ld without a link, stays.
  for flag in $cxxflags; do
    "$cxx" -m"$bits" "$flag" -fsyntax-only -x c++ /dev/null 2>/dev/null ||
      cxxflags=${cxxflags/$flag/}
  done
  eval "options=($options)"
  found=$(build "$number" "$cxxflags" "$ldflags" "${options[@]}") || true
  if [[ -z $found ]] && cmp -s "$work/plain.code" <(code "$number"); then found="same code"; fi
  if [[ $found != *"$outcome"* ]]; then
    printf 'With CXXFLAGS "%s", LDFLAGS "%s" and "%s": expected "%s", found "%s"\n' \
      "$cxxflags" "$ldflags" "${options[*]}" "$outcome" "${found:-other code}"
    status=1
  fi
done <<<"$rows"
for parent in replace prefix; do
  if [[ ! -e $work/log.sh.$parent ]]; then
    echo "The linker launcher of the parent \"$parent\" never ran"
    status=1
  fi
done

# The launcher, tried alone on small libraries that link no runtime, as the library does not.
shared=(-m"$bits" -fPIC -shared -nostdlib)

# An option that comes after the build's own, here from a builder's linker launcher, can still ask
# for folding. Two functions alike show it under any compiler.
printf '#!/bin/sh\nexec "$@" -Wl,--icf=all\n' >"$work/fold.sh"
printf 'extern "C" int %s(int x) { return x * 3; }\n' one two >"$work/alike.cpp"
found=$(sh cmake/links_alone.sh sh "$work/fold.sh" "$cxx" "${shared[@]}" -ffunction-sections \
  -fuse-ld=lld "$work/alike.cpp" -o "$work/alike.so" 2>&1) || true
if [[ $found != *"folded functions of dorvex.so into one: "* || -e $work/alike.so ]]; then
  printf 'A link that folds after our options: expected a refusal, found "%s"\n' "$found"
  status=1
fi

# Functions that a library imports from another, as from a shared sanitizer runtime, all stand at
# address 0 in its symbol table, and are not folded.
printf 'extern "C" int %s() { return 1; }\n' one two >"$work/runtime.cpp"
echo 'extern "C" { int one(), two(); int three() { return one() + two(); } }' >"$work/imports.cpp"
"$cxx" "${shared[@]}" "$work/runtime.cpp" -o "$work/runtime.so"
found=$(sh cmake/links_alone.sh "$cxx" "${shared[@]}" "$work/imports.cpp" "$work/runtime.so" \
  -o "$work/imports.so" 2>&1 && tests/check_binary.sh "$work/imports.so" | grep folded) || true
if [[ -n $found || ! -e $work/imports.so ]]; then
  printf 'A library that imports two functions: expected it linked, found "%s"\n' "$found"
  status=1
fi

exit $status
