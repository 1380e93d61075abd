#!/usr/bin/env bash
# Builds each benchmark from its Tiger source with Quillon's compiler and from its C source with
# clang -m32 -O2, checks both print the same, and times them side by side.
# Usage: bash bench/tiger/compare_with_c.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
tigerc="$(realpath "${1:-$here/../../build}")/bin/quillon-tigerc"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
TIMEFORMAT='%R s'

for name in fib sieve queens concat; do
  "$tigerc" -ac --llvm-runtime-display -llvm-display "$here/programs/$name.tig" > "$work/$name.ll"
  clang -m32 -O2 "$work/$name.ll" -o "$work/$name-tiger"
  clang -m32 -O2 "$here/programs/$name.c" -o "$work/$name-c"
  if [ "$("$work/$name-tiger")" != "$("$work/$name-c")" ]; then
    echo "$name: the Tiger and C programs disagree" >&2
    exit 1
  fi
  printf '%-7s Tiger: ' "$name"; { time "$work/$name-tiger" > /dev/null; } 2>&1 | tr -d '\n'
  printf '   C: '; { time "$work/$name-c" > /dev/null; } 2>&1
done
