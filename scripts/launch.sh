#!/usr/bin/env bash
# Installs everything, builds, and starts Quillon.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQUILLON_BUILD_TESTS=OFF -DQUILLON_BUILD_BENCH=OFF
exec build/bin/quillon
