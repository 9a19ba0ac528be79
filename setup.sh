#!/usr/bin/env bash
# Installs what a Debian 12 machine lacks, builds Nocturva, and then either
# starts the planetarium (run) or runs the whole test suite (test).
#
#   ./setup.sh run     build into build/ and start star
#   ./setup.sh test    build a sanitizer-checked tree build-check/ and run CTest,
#                      then fuzz every reader briefly in build-fuzz/ (clang)
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-run}
packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev libgl-dev qt6-qpa-plugins qt6-translations-l10n fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  liberfa-dev libnova-dev poppler-utils
  clang libclang-rt-14-dev
  desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)
case "$mode" in
  run)
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNOCTURVA_TESTS=OFF -DNOCTURVA_BENCH=OFF >/dev/null
    cmake --build build -j "$jobs"
    shift || true
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      # No screen to open a window on: draw the current sky into a picture.
      exec ./build/star --render "${NOCTURVA_RENDER_FILE:-$PWD/nocturva-sky.png}" "$@"
    fi
    exec ./build/star "$@"
    ;;
  test)
    cmake -S . -B build-check -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTURVA_SANITIZE=ON >/dev/null
    cmake --build build-check -j "$jobs"
    # Qt's own libraries are not instrumented; their one-time allocations
    # are not our leaks.
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build-check --output-on-failure -j "$jobs"
    # Then every reader of outside bytes is fuzzed for a short fixed time
    # (libFuzzer with the same sanitizers, clang); any finding fails.
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DNOCTURVA_SANITIZE=ON -DNOCTURVA_FUZZ=ON -DNOCTURVA_TESTS=OFF -DNOCTURVA_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target fuzzers -j "$jobs"
    unset ASAN_OPTIONS UBSAN_OPTIONS
    ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
