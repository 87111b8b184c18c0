#!/usr/bin/env bash
# Installs what is missing and builds what the program needs to start into the given folder
# (default: build): the program with its tone module, language, help and tone files and user
# manual, and make_codeplug, which writes a codeplug of each pager kind. The tests and benches
# are left to scripts/test.sh, which builds them in the same folder. Extra arguments go to cmake
# (scripts/build.sh). Once the packages have been found installed, the folder remembers it and
# later builds skip the check.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
scripts/setup.sh "$dir/packages-checked"
K7_BUILD_TARGETS="k7zel k7manualpdf make_codeplug" scripts/build.sh "$dir" "$@"
