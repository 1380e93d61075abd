#!/usr/bin/env bash
# Load figures of the compile service, on loopback: one instance over HTTPS; HAProxy (with
# deploy/haproxy.cfg) in front of two instances; the same with one instance killed halfway.
# Usage: bash bench/service/run_load.sh [BUILD_DIR] [SECONDS] [CLIENTS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
clients=${3:-32}
service="$build/bin/quillon-compile-service"
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$work/key.pem" \
    -out "$work/certificate.pem" -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 2>/dev/null
cat "$work/certificate.pem" "$work/key.pem" >"$work/combined.pem"

wait_healthy() { # URL
    for _ in $(seq 600); do
        curl -fsS --cacert "$work/certificate.pem" "$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "no answer from $1" >&2
    return 1
}

load() { # TITLE URL PIDS [KILL_PID]
    # Figures from a shared machine mean little without what else ran on it.
    echo "== $1 (load average before: $(cut -d' ' -f1-3 /proc/loadavg))"
    python3 "$here/load_client.py" --url "$2" --ca "$work/certificate.pem" --seconds "$seconds" \
        --clients "$clients" --pids "$3" ${4:+--kill-halfway "$4"}
}

"$service" --cert "$work/certificate.pem" --key "$work/key.pem" --listen 127.0.0.1:18443 2>"$work/one.log" &
one=$!
pids+=("$one")
wait_healthy https://127.0.0.1:18443/health
load "one instance, $(nproc) jobs, HTTPS" https://127.0.0.1:18443/compile "$one"
kill -TERM "$one"
wait "$one" || true
echo "requests logged: $(grep -c ' /compile ' "$work/one.log"), by status: $(awk '/ \/compile /{print $4}' "$work/one.log" | sort | uniq -c | tr -s ' \n' ' ')"

start_instance() { # PORT
    "$service" --plain-http --listen "127.0.0.1:$1" --jobs 1 2>"$work/instance-$1.log" &
    pids+=("$!")
    wait_healthy "http://127.0.0.1:$1/health"
}
start_instance 18081
first=${pids[-1]}
start_instance 18082
second=${pids[-1]}
sed -e "s|bind :443 ssl crt /etc/quillon/compile.pem|bind 127.0.0.1:18444 ssl crt $work/combined.pem|" \
    -e '/bind :80$/d' -e 's|127.0.0.1:8081|127.0.0.1:18081|' -e 's|127.0.0.1:8082|127.0.0.1:18082|' \
    "$root/deploy/haproxy.cfg" >"$work/haproxy.cfg"
haproxy -db -f "$work/haproxy.cfg" >"$work/haproxy.log" 2>&1 &
pids+=("$!")
wait_healthy https://127.0.0.1:18444/health
load "HAProxy over two instances, 1 job each" https://127.0.0.1:18444/compile "$first,$second"
load "HAProxy over two instances, the second killed halfway" https://127.0.0.1:18444/compile "$first,$second" "$second"
echo "HAProxy: $(grep -c ' 200 ' "$work/haproxy.log") replies 200, $(grep -cE ' (502|503|504) ' "$work/haproxy.log") 5xx"
