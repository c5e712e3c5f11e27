#!/bin/sh
# Runs the link of dorvex.so, which the build hands over whole: this script is the library's linker
# launcher. Usage: links_alone.sh LINK COMMAND...
#
# A trap's name is its message, so the linker must not fold identical functions into one. Folding
# is turned off after every other option, however the flags came, where the linker knows how. And
# since the library links no runtime, a link that asks for one is explained in our words.

# Sets `log` and `status` to the output and exit status of the command.
run() {
  log=$("$@" 2>&1)
  status=$?
}

run "$@" -Wl,--icf=none
# Only the linkers that fold code know the option, and the others refuse it before they read a file.
if [ "$status" -ne 0 ]; then
  case $log in *icf=none*) run "$@" ;; esac
fi

# What a link that asks for a runtime misses, as each linker words it: the first functions that
# nothing in the library defines, or the compiler's runtime library where it has none.
missing=$(printf '%s\n' "$log" |
  sed -n -e "s/.*undefined reference to [\`']\([^']*\)'.*/\1/p" -e 's/.*undefined symbol: //p' \
    -e 's/.*cannot [a-z]* .*\/\(libclang_rt[^/: ]*\).*/\1/p' |
  awk '!seen[$0]++ && n < 3 { printf "%s%s", n++ ? ", " : "", $0 }')
if [ "$status" -ne 0 ] && [ -n "$missing" ]; then
  echo "dorvex.so links no runtime, but its link asks for one and misses $missing. Flags that" \
    "need a runtime, such as --coverage or -pg, do that: take them out of CXXFLAGS, LDFLAGS or" \
    "the options of a parent project. For a library under the sanitizers, use the preset" \
    "\"sanitize\"." >&2
  exit "$status"
fi
[ -z "$log" ] || printf '%s\n' "$log" >&2
[ "$status" -eq 0 ] || exit "$status"

# An option that comes after ours, as from a compiler wrapper, can still ask for folding. So a
# library in which two functions that it defines share an address is removed, and the link fails.
# The functions that it imports, as from a shared sanitizer runtime, all stand at address 0.
library=
previous=
for argument; do
  [ "$previous" != -o ] || library=$argument
  previous=$argument
done
command -v readelf >/dev/null || exit 0
folded=$(readelf -sW "$library" | awk '
  /^Symbol table/ { symtab = index($0, ".symtab") }
  symtab && $4 == "FUNC" && $7 != "UND" {
    names[$2] = names[$2] " " $8; if (++count[$2] == 2) first = $2
  }
  END { print names[first] }')
if [ -n "$folded" ]; then
  rm -f "$library"
  echo "The linker folded functions of dorvex.so into one:$folded. An option that comes after" \
    "the build's own asked for it, as from a compiler wrapper or a linker launcher: take" \
    "-Wl,--icf out of it." >&2
  exit 1
fi
