#!/bin/sh
# Runs the link of dorvex.so, which the build hands over whole: this script is the library's linker
# launcher. Usage: links_alone.sh LINK COMMAND...
#
# A trap's name is its message, so the linker must not fold identical functions into one. Folding
# is turned off after every other option, however the flags came, where the linker knows how. And
# since the library links no runtime, a link that misses symbols is explained in our words.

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

# The first functions that the library calls and nothing in it defines, as each linker words them.
missing=$(printf '%s\n' "$log" |
  sed -n -e "s/.*undefined reference to [\`']\([^']*\)'.*/\1/p" -e 's/.*undefined symbol: //p' |
  awk '!seen[$0]++ && n < 3 { printf "%s%s", n++ ? ", " : "", $0 }')
if [ "$status" -ne 0 ] && [ -n "$missing" ]; then
  echo "dorvex.so links no runtime, but its link needs functions that nothing in it defines:" \
    "$missing. Flags that need a runtime, such as --coverage or -pg, bring such calls: take them" \
    "out of CXXFLAGS, LDFLAGS or the options of a parent project. For a library under the" \
    "sanitizers, use the preset \"sanitize\"." >&2
elif [ -n "$log" ]; then
  printf '%s\n' "$log" >&2
fi
exit "$status"
