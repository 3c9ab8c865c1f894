#!/bin/sh
# Prints the build's default job count: the smaller of the cores and the memory available now / 1.5 GB, at
# least 1. A debug compile of the heaviest files needs up to about 1 GB, so one job per core runs a machine
# with little memory per core out of it.
cores=$(nproc 2>/dev/null || echo 4)
avail_kb=$(awk '/^MemAvailable:/ { print $2; exit }' /proc/meminfo 2>/dev/null)
[ -n "$avail_kb" ] || { echo "$cores"; exit 0; }
by_mem=$((avail_kb / 1572864))
jobs=$cores
[ "$by_mem" -lt "$jobs" ] && jobs=$by_mem
[ "$jobs" -lt 1 ] && jobs=1
echo "$jobs"
