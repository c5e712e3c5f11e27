#!/usr/bin/env bash
# Follows the README as a new user would: installs both word sizes from a fresh copy of the sources,
# moves the installed tree, then builds and runs its program elsewhere, in each of the ways it gives.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

# The README's block of code that holds these words.
block() {
  awk -v words="$1" '
    /^```/ { if (inside && index(text, words)) printf "%s", text; inside = !inside; text = ""; next }
    { text = text $0 "\n" }' "$root/README.md"
}

# Usage: run COMMANDS [WHAT THEY PRINT]
run() {
  local output
  if ! output=$(bash -ec "$1" 2>&1) || [[ $output != *"${2-}"* ]]; then
    printf 'These commands failed:\n%s\n\n%s\n' "$1" "$output"
    exit 1
  fi
}
pixels=$'25 35 45 55\n0 25 50 100'
in_32_bits() { sed '$s|^|qemu-i386 |'; } # This kernel runs no 32-bit programs.

mkdir "$top"/{dorvex,program,home}
cp -r "$root"/{CMakeLists.txt,CMakePresets.json,cmake,host,src,tests} "$top/dorvex"
cd "$top/dorvex"
export HOME=$top/home
# A folder configured first with another compiler is refused, in words that work when followed.
advice=$(CXX=g++ cmake -S . -B build/gnu 2>&1 | tr -s ' \n' ' ' |
  sed -n 's/.* this one again with \([^.]*\)\. .*/\1/p') || true
run "cmake -S . -B build/gnu $advice"
for preset in x86_64 i386; do # One after the other, into the same prefix.
  run "$(block 'cmake --install' | sed "s/x86_64/$preset/g")"
done
# Nor may a 32-bit build configured otherwise install over the other: by a toolchain file, here
# under flags that make every warning an error,
cat >i686.cmake <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
foreach(language C CXX ASM)
  set(CMAKE_${language}_COMPILER_TARGET i686-linux-gnu)
endforeach()
TOOLCHAIN
run 'CXXFLAGS=-Werror cmake -S . -B build/i686 -G Ninja -DCMAKE_TOOLCHAIN_FILE=i686.cmake \
    -DCMAKE_BUILD_TYPE=Release
  cmake --build build/i686 --target dorvex_host
  cmake --install build/i686 --prefix ~/.local'
# or in a folder that was first configured for 64 bits.
run 'CXX=clang++ cmake -S . -B build/again -G Ninja && cmake -B build/again -DCMAKE_CXX_FLAGS=-m32
  cmake -N -LA build/again' 'CMAKE_INSTALL_LIBDIR:PATH=lib32'
rm -r build # The installed tree must stand alone, wherever it is moved.
mv "$HOME" "$top/moved"
HOME=$top/moved

cd "$top/program"
block 'int main' >quick_start.cpp
block find_package >CMakeLists.txt
run "$(block CMAKE_PREFIX_PATH)" "$pixels"
run "$(block -ldorvex_host)" "$pixels"
run "$(block -ldorvex_host | sed 's/^c++ /&-m32 -msse2 /; s|/lib\b|/lib32|g' | in_32_bits)" "$pixels"
# In the same folder, as the README says. C, enabled last, must not decide the word size.
sed -i 's/^project(quick_start CXX)$/project(quick_start CXX C)/' CMakeLists.txt
run "CXXFLAGS=-m32 $(block CMAKE_PREFIX_PATH | sed '1s/^cmake /&--fresh /' | in_32_bits)" "$pixels"
rm -r build
mv ~/.local/lib/cmake/dorvex-i386 "$top" # Now a 32-bit program can find only the other package.
run "! CXXFLAGS=-m32 $(block CMAKE_PREFIX_PATH | sed 1q)" 'version: 1.0.0 (64bit)'

# As part of a parent project, whose own options repeat one of ours, and whose settings hold.
rm -r build ~/.local
sed -i 's|^find_package.*|add_compile_options(-msse4.1)\nadd_subdirectory(../dorvex dorvex)|' \
  CMakeLists.txt
CXX=clang++ CMAKE_EXPORT_COMPILE_COMMANDS=ON run "$(block CMAKE_PREFIX_PATH)" "$pixels"
run 'grep -q src/frame/traps.cpp build/compile_commands.json'
run "cmake --install build --prefix '$top/parent' && ! ls '$top/parent'"
run '! ls build/dorvex/tests'
rm -r build
sed -i /add_compile_options/d CMakeLists.txt # It would bring the -msse2 that 32 bits need.
CXX=clang++ CXXFLAGS=-m32 run "$(block CMAKE_PREFIX_PATH | in_32_bits)" "$pixels"
# And a parent whose folder's path holds a ";". CMake builds in no such folder, so its build lies
# beside it.
cd "$top"
mv program 'pro;gram'
CXX=clang++ run "$(block CMAKE_PREFIX_PATH | sed "1s/^cmake /&-S 'pro;gram' /")" "$pixels"
