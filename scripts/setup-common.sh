# Shared by scripts/run and scripts/test: installs what a fresh Debian machine lacks, then
# configures and builds. Source it; it defines cz_install and cz_build.
set -euo pipefail

CZ_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# help2man makes the manual pages from the programs' --help at build time.
CZ_PACKAGES=(cmake g++ make qt6-base-dev nlohmann-json3-dev libgtest-dev libgmock-dev
             libbenchmark-dev xvfb xauth fonts-dejavu-core help2man libsqlite3-dev
             zlib1g-dev libssl-dev
             qt6-charts-dev libqt6opengl6-dev qt6-svg-dev poppler-utils bash-completion)
# The Debian package (scripts/package): dpkg-shlibdeps finds the libraries it depends on, lintian
# and desktop-file-validate check it.
CZ_PACKAGE_PACKAGES=(dpkg-dev file lintian desktop-file-utils)
# The fuzz targets (scripts/fuzz, run by scripts/test) need clang with libFuzzer.
CZ_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

cz_install() {
  local missing=()
  for package in "${CZ_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# cz_build BUILD_DIR [cmake options...]
cz_build() {
  local dir="$1"; shift
  cmake -S "$CZ_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
