# What the scripts share. Sourced, not run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the named Debian packages, and of the compiler and build tools, that are missing.
install_missing() {
  local package missing=() as_root=()
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system: assuming that these, or their equivalents, are installed: $*" >&2
    return
  fi
  for package in clang cmake ninja-build binutils "$@"; do
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Usage: build FOLDER PRESET TARGET [CMAKE OPTION...]
# Builds in build/FOLDER. Each script has folders of its own, so that none drops another's options.
# Without --fresh, CMake would drop every option if the folder was last built with another compiler.
build() {
  cmake -S "$root" -B "$root/build/$1" --preset "$2" --fresh --log-level=WARNING "${@:4}" >/dev/null
  cmake --build "$root/build/$1" --target "$3"
}
