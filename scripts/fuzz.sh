#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UBSan on) and runs each for the
# given number of seconds (default 60), at most the given number of targets at a time (default
# 1; the machine may be shared). Each target starts from its kept corpus in fuzz/corpus/<target>
# and from seeds made of the test fixtures, with the dictionary fuzz/<target>.dict if there is
# one. What a run adds goes to build-fuzz/corpus/<target>;
# its log and any crash go to build-fuzz/<target>.log and build-fuzz/<target>-crash-*.
#
#   scripts/fuzz.sh [seconds] [jobs] [target...]
#
# To keep what a long run found (then prune what is big):
#   build-fuzz/bin/<target> -merge=1 fuzz/corpus/<target> build-fuzz/corpus/<target>
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
jobs=${2:-1}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(CodeplugImageFuzzer CodeplugFileFuzzer CodeplugRefusalFuzzer RecordRoundTripFuzzer
           FrequencyFuzzer LoaderFuzzer LinkReplyFuzzer)
fi

# Longest input each target takes, near the files it stands for: a few patches over a fixture,
# a few records of a .cp file, a language file or logo (all below 12 KB), the pager's side of a
# whole read, an image.
max_len() {
  case $1 in
    CodeplugImageFuzzer | RecordRoundTripFuzzer) echo 1024 ;;
    CodeplugFileFuzzer) echo 4096 ;;
    LoaderFuzzer) echo 12288 ;;
    LinkReplyFuzzer) echo 40000 ;;
    FrequencyFuzzer) echo 64 ;;
    *) echo 65536 ;;
  esac
}

CC=clang CXX=clang++ K7_BUILD_TARGETS="${targets[*]} MakeSeeds" scripts/build.sh build-fuzz \
  -DK7_FUZZ=ON -DK7_SANITIZE=ON -DK7_BUILD_GUI=OFF -DK7_BUILD_TESTS=OFF
rm -rf build-fuzz/seeds
build-fuzz/bin/MakeSeeds build-fuzz/seeds data/lang

run() {
  local target=$1
  mkdir -p "build-fuzz/corpus/$target" "build-fuzz/seeds/$target"
  local corpora=("build-fuzz/corpus/$target" "build-fuzz/seeds/$target")
  [ -d "fuzz/corpus/$target" ] && corpora+=("fuzz/corpus/$target")
  local options=()
  [ -f "fuzz/$target.dict" ] && options+=("-dict=fuzz/$target.dict")
  "build-fuzz/bin/$target" "${corpora[@]}" "${options[@]}" -max_total_time="$seconds" -timeout=30 \
    -max_len="$(max_len "$target")" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/$target-" >"build-fuzz/$target.log" 2>&1
}

failed=()
status=0
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || status=1; done
  run "$target" &
done
while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
wait || status=1

# One line per target: executions and coverage (edges, features) at the end of its run.
for target in "${targets[@]}"; do
  log="build-fuzz/$target.log"
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  if grep -q 'ERROR: libFuzzer\|SUMMARY: .*Sanitizer\|==ERROR' "$log"; then
    failed+=("$target")
    echo "$target: FAILED, see $log"
  else
    echo "$target: ${runs:-?} executions, ${cov:-no coverage line}"
  fi
done
[ ${#failed[@]} -eq 0 ] && [ "$status" -eq 0 ]
