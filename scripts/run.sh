#!/usr/bin/env bash
# Installs what is missing, builds K7 ZEL and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build
exec build/bin/k7zel "$@"
