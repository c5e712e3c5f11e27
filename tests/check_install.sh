#!/usr/bin/env bash
# Follows the README as a new user would: installs from a fresh copy of the sources, then builds and
# runs its program elsewhere, in each of the ways that it gives.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
HOME=$(mktemp -d)
trap 'rm -rf "$HOME"' EXIT

# The README's block of code that holds these words.
block() {
  awk -v words="$1" '
    /^```/ { if (inside && index(text, words)) printf "%s", text; inside = !inside; text = ""; next }
    { text = text $0 "\n" }' "$root/README.md"
}

# Usage: run COMMANDS [THE LAST LINES THAT THEY PRINT]
run() {
  local output
  if ! output=$(bash -ec "$1" 2>&1) || [[ $output != *"${2-}" ]]; then
    printf 'These commands failed:\n%s\n\n%s\n' "$1" "$output"
    exit 1
  fi
}
pixels=$'25 35 45 55\n0 25 50 100'

mkdir ~/dorvex ~/program
cp -r "$root"/{CMakeLists.txt,CMakePresets.json,cmake,host,src,tests} ~/dorvex
cd ~/dorvex
run "$(block 'cmake --install')"
rm -r build # The installed tree must stand alone.

cd ~/program
block 'int main' >quick_start.cpp
block find_package >CMakeLists.txt
run "$(block CMAKE_PREFIX_PATH)" "$pixels"
run "$(block -ldorvex_host)" "$pixels"

# As part of a parent project, whose own options repeat one of ours.
rm -r build ~/.local
sed -i 's|^find_package.*|add_compile_options(-msse4.1)\nadd_subdirectory(../dorvex dorvex)|' \
  CMakeLists.txt
CXX=clang++ run "$(block CMAKE_PREFIX_PATH)" "$pixels"
run '! ls build/dorvex/tests'
