#!/usr/bin/env bash
# Installs what is missing, builds what K7 ZEL needs to start (scripts/build-program.sh) and
# starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-program.sh build
exec build/bin/k7zel "$@"
