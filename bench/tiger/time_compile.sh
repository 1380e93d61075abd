#!/usr/bin/env bash
# Times whole runs of the compiler with the IDE's options on a generated program, and the front
# end alone (-ac), printing each run and the medians of wall time, CPU time and peak memory.
# Usage: bash bench/tiger/time_compile.sh [BUILD_DIR] [LINES] [RUNS]   (default: build 100000 7)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(realpath "${1:-$here/../../build}")/bin"
lines="${2:-100000}"
runs="${3:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$bin/generate_tiger_program" "$lines" > "$work/program.tig"

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
  local label="$1"; shift
  : > "$work/times"
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %U %S %M' -o "$work/one" "$bin/quillon-tigerc" "$@" "$work/program.tig" > "$work/out.ll"
    awk '{ printf "%s wall %.2f s  cpu %.2f s  peak %d MiB\n", label, $1, $2 + $3, $4 / 1024 }' label="$label" "$work/one"
    cat "$work/one" >> "$work/times"
  done
  printf '%s median: wall %s s  cpu %s s  peak %s MiB\n' "$label" \
    "$(awk '{ print $1 }' "$work/times" | median)" \
    "$(awk '{ print $2 + $3 }' "$work/times" | median)" \
    "$(awk '{ printf "%d\n", $4 / 1024 }' "$work/times" | median)"
}

echo "$(wc -l < "$work/program.tig") lines, $(nproc) cores"
measure "compile  " -ac --llvm-runtime-display -llvm-display
echo "IR: $(wc -c < "$work/out.ll") bytes"
measure "front end" -ac
