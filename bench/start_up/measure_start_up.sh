#!/usr/bin/env bash
# Cold start of quillon to its first painted start page, and its peak memory, measured from outside
# the process under a private Xvfb. Each run starts a new process with an empty config folder (the
# file cache stays warm). Prints every run and the medians.
#
#   bash bench/start_up/measure_start_up.sh [runs] [path to quillon]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs="${1:-9}"
quillon="$(realpath "${2:-$here/../../build/bin/quillon}")"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/first_paint" "$here/first_paint.c" -lX11 -lXdamage

display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

echo "run map_ms paint_ms vmhwm_kb"
for run in $(seq "$runs"); do
  home="$work/home$run"
  mkdir -p "$home/.config"
  result="$(DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work" \
            "$work/first_paint" 1000 "$quillon")"
  echo "$run $result"
  echo "$result" >> "$work/results"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "median first paint: $(cut -d' ' -f2 "$work/results" | median) ms"
echo "median VmHWM: $(cut -d' ' -f3 "$work/results" | median) kB"
