#!/usr/bin/env python3
"""Runs a shell command RUNS times with its output thrown away and prints the
best wall time in seconds and the largest peak resident size of its processes
in KiB: best-time.py RUNS COMMAND"""
import resource
import subprocess
import sys
import time

runs = int(sys.argv[1])
command = sys.argv[2]
best = None
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(["sh", "-c", command], stdout=subprocess.DEVNULL, check=True)
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"{best:.4f} {peak}")
