#!/usr/bin/env bash
# Installs everything, builds, and runs every test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh -DQUILLON_BUILD_TESTS=ON   # launch.sh may have switched the tests off in build/
ctest --test-dir build --output-on-failure -j2
