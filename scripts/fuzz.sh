#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each for the
# given number of seconds (default 60), starting from the fixtures. Crashes land in build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DK7_FUZZ=ON -DK7_SANITIZE=ON -DK7_BUILD_GUI=OFF \
  -DK7_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target CodeplugImageFuzzer CodeplugFileFuzzer MakeSeeds
corpus=build-fuzz/corpus
build-fuzz/bin/MakeSeeds "$corpus/image" "$corpus/file"
cd build-fuzz
bin/CodeplugImageFuzzer corpus/image -max_total_time="$seconds" -max_len=65536 -print_final_stats=1
bin/CodeplugFileFuzzer corpus/file -max_total_time="$seconds" -max_len=200000 -print_final_stats=1
