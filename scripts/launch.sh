#!/usr/bin/env bash
# Installs everything, builds, and starts Quillon.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQUILLON_BUILD_TESTS=OFF -DQUILLON_BUILD_BENCH=OFF
if [ ! -x build/src/app/quillon ]; then
  echo "launch.sh: the quillon window is not built yet (build/src/app/quillon is missing);" \
       "quillon-cli is at build/tools/cli/quillon-cli." >&2
  exit 1
fi
exec build/src/app/quillon
