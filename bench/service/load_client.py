#!/usr/bin/env python3
"""Posts small Tiger programs to a compile service from many clients at once and prints the
figures: compiles per second, latency percentiles, failures by kind, and the service's memory."""

import argparse
import http.client
import json
import os
import signal
import ssl
import statistics
import threading
import time
import urllib.parse

PROGRAMS = [
    'print("hello\\n")',
    'let function fib(n: int): int = if n < 2 then n else fib(n - 1) + fib(n - 2)\n'
    'in print_int(fib(15)); print("\\n") end',
    'let var total := 0 in for i := 1 to 1000 do total := total + i; print_int(total); print("\\n") end',
    'let type row = array of int var r := row[10] of 7 in print_int(r[3] * size(" ")); print("\\n") end',
]


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Results:
    def __init__(self):
        self.lock = threading.Lock()
        self.latencies = []
        self.failures = {}

    def add(self, seconds, failure):
        with self.lock:
            if failure is None:
                self.latencies.append(seconds)
            else:
                self.failures[failure] = self.failures.get(failure, 0) + 1


def client(url, context, deadline, results, index):
    parsed = urllib.parse.urlsplit(url)
    n = index
    while time.monotonic() < deadline:
        source = PROGRAMS[n % len(PROGRAMS)]
        n += 1
        body = urllib.parse.urlencode({"content": source})
        started = time.monotonic()
        failure = None
        try:
            if parsed.scheme == "https":
                connection = http.client.HTTPSConnection(parsed.hostname, parsed.port, context=context, timeout=120)
            else:
                connection = http.client.HTTPConnection(parsed.hostname, parsed.port, timeout=120)
            connection.request("POST", parsed.path, body,
                               {"Content-Type": "application/x-www-form-urlencoded; charset=utf-8"})
            reply = connection.getresponse()
            data = reply.read()
            connection.close()
            # A proxy's own error pages are not JSON: the status says more than the parse error.
            if reply.status != 200:
                failure = f"HTTP {reply.status}"
            else:
                output = json.loads(data)["output"]
                if output.startswith("[ERROR]") or not output.strip():
                    failure = "wrong output"
        except Exception as error:  # every failure counts, whatever it is
            failure = type(error).__name__
        results.add(time.monotonic() - started, failure)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--url", required=True)
    parser.add_argument("--ca", help="PEM file of the authority that signed the service's certificate")
    parser.add_argument("--clients", type=int, default=32)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--pids", default="", help="comma-separated service PIDs whose memory to report")
    parser.add_argument("--kill-halfway", type=int, help="PID to kill with SIGKILL halfway through")
    arguments = parser.parse_args()

    context = ssl.create_default_context(cafile=arguments.ca) if arguments.ca else None
    pids = [int(pid) for pid in arguments.pids.split(",") if pid]
    memory_start = {pid: resident_kib(pid) for pid in pids}
    results = Results()
    started = time.monotonic()
    deadline = started + arguments.seconds
    threads = [threading.Thread(target=client, args=(arguments.url, context, deadline, results, index))
               for index in range(arguments.clients)]
    for thread in threads:
        thread.start()
    if arguments.kill_halfway:
        time.sleep(arguments.seconds / 2)
        os.kill(arguments.kill_halfway, signal.SIGKILL)
        pids = [pid for pid in pids if pid != arguments.kill_halfway]
    # Memory at the end of the load, before the clients drain.
    time.sleep(max(0.0, deadline - time.monotonic()))
    memory_end = {pid: resident_kib(pid) for pid in pids}
    for thread in threads:
        thread.join()
    elapsed = time.monotonic() - started

    latencies = sorted(results.latencies)
    def percentile(p):
        return latencies[min(len(latencies) - 1, int(p / 100 * len(latencies)))] if latencies else float("nan")
    print(f"clients {arguments.clients}, {elapsed:.1f} s: {len(latencies)} compiles, "
          f"{len(latencies) / elapsed:.2f} compiles/s")
    print(f"latency p50 {percentile(50) * 1000:.0f} ms, p99 {percentile(99) * 1000:.0f} ms, "
          f"mean {statistics.mean(latencies) * 1000 if latencies else float('nan'):.0f} ms")
    print("failures: " + (", ".join(f"{kind} x{count}" for kind, count in sorted(results.failures.items()))
                          or "none"))
    for pid in memory_start:
        end = memory_end.get(pid)
        print(f"service {pid} resident memory: start {memory_start[pid] / 1024:.1f} MiB, "
              + (f"end {end / 1024:.1f} MiB" if end is not None else "killed"))


if __name__ == "__main__":
    main()
