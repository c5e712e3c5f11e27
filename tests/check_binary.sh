#!/usr/bin/env bash
# Checks what the library file promises a host. Usage: check_binary.sh path/to/dorvex.so
set -euo pipefail
library=$1
status=0

expect() {
  if [[ $2 != "$3" ]]; then
    printf '%s: expected "%s", found "%s"\n' "$1" "$3" "$2"
    status=1
  fi
}

# The size in bytes of a section, 0 if there is none.
section_size() { size -A -d "$library" | awk -v name="$1" '$1 == name { n = $2 } END { print n + 0 }'; }

exports=$(nm -D --defined-only --format=just-symbols "$library" | sort | xargs)
tables=$(printf '%s\n' __FunctionTable{,Transposed}_{AVX10,SSE41,SSE3} | sort | xargs)
expect exports "$exports" "$tables"

imports=$(nm -D --undefined-only --format=just-symbols "$library" | xargs)
expect imports "$imports" ""

tags=$(readelf -dW "$library" | awk '$2 ~ /INIT|FINI|NEEDED|TEXTREL/ { print $2 }' | xargs)
expect "initialisers, dependencies and text relocations" "$tags" ""

for section in .data .bss .tdata .tbss; do
  expect "bytes in $section" "$(section_size $section)" 0
done

protected=$(readelf -lW "$library" | awk '$1 == "GNU_RELRO" { print "read-only" }')
expect "the tables once loaded" "$protected" read-only

# A debugger shows the name at an address, and a trap's name is its message: no two functions may
# share one, whether slots, traps or the helpers that they call. Some linkers add names of their own,
# such as etext, which are not functions, and an imported function has address 0 until loaded.
shared=$(readelf -sW "$library" | awk '
  /^Symbol table/ { symtab = index($0, ".symtab") }
  symtab && $4 == "FUNC" && $7 != "UND" { print $2 }' | sort | uniq -d)
expect "functions folded into one" "$(echo $shared)" ""

# A trap is the invalid-instruction trap, after the landing pad of control-flow protection if any.
traps=$(objdump -d --no-show-raw-insn "$library" | awk '
  /^[0-9a-f]+ <__illegal_sampler_mode__/ { trap = 1; next }
  trap && $2 !~ /^endbr/ { print $2; trap = 0 }' | sort | uniq -c | xargs)
expect "first instructions of the traps" "$traps" "13 ud2"

expect "code under 1 MiB" $(($(section_size .text) < 1024 * 1024)) 1

exit $status
