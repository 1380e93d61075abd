#!/usr/bin/env bash
# Configures and builds Quillon into build/ (Ninja). Extra arguments go to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@"
cmake --build build
