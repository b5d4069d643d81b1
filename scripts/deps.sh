#!/usr/bin/env bash
# Installs the Debian packages that building and playing the game need; with "test", also
# those of the tests, benchmarks, fuzzers and window screenshots.
# Idempotent: returns at once when everything is already there.
set -euo pipefail
PKGS=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
      nlohmann-json3-dev libssl-dev libcairo2-dev libvorbis-dev libogg-dev espeak-ng
      libgl1-mesa-dri libegl1 libegl-mesa0 fonts-bebas-neue)
TEST_PKGS=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev xvfb xauth)
[ "${1:-}" = test ] && PKGS+=("${TEST_PKGS[@]}")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
