#!/usr/bin/env bash
# Measures the program on a desktop: start-up (start to first paint and exit, whole processes)
# and memory against a reference program, move and start latency in the real window, and the CPU
# time of the running clock. Prints the tables of the README's performance section.
# Usage: scripts/bench.sh [build-dir]   (default build/; configures and builds it first)
# PELIZO_BENCH_STARTUP_RUNS (41), PELIZO_BENCH_LATENCY_SAMPLES (2000) and
# PELIZO_BENCH_RECORDS_OPENINGS (3000) change the run length.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/install-deps.sh" game test
"$root/scripts/build.sh" "$build" -DBUILD_TESTING=ON -DPELIZO_BENCH=ON >/dev/null
program="$build/app/pelizo"
desk="$build/bench/desktop"
startup_runs="${PELIZO_BENCH_STARTUP_RUNS:-41}"
latency_samples="${PELIZO_BENCH_LATENCY_SAMPLES:-2000}"
records_openings="${PELIZO_BENCH_RECORDS_OPENINGS:-3000}"
clock_seconds=10

# A private X server without a window manager: windows map at the top left, nothing else draws.
scratch="$(mktemp -d)"
chmod 700 "$scratch"
xvfb=
cleanup() {
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
for number in $(seq 90 140); do
  [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]] && continue
  # -noreset: the runs start one after another, and the server would reset between them.
  Xvfb ":$number" -noreset -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=":$number"
  break
done
[[ -n "$xvfb" ]] || { echo "no free X display number" >&2; exit 1; }
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch"
# The server is ready once its socket is there.
for _ in $(seq 200); do [[ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]] && break; sleep 0.05; done

# CPU time of every thread of a process in nanoseconds, as the scheduler accounts it.
cpu_ns() {
  local total=0 ns _
  for stat in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$stat" && total=$(( total + ns ))
  done
  echo "$total"
}

# The share of one core that a process uses over the measuring time, in percent.
cpu_share() {
  local before after
  before="$(cpu_ns "$1")"
  sleep "$clock_seconds"
  after="$(cpu_ns "$1")"
  awk -v ns=$(( after - before )) -v s="$clock_seconds" 'BEGIN { printf "%.3f", ns / (s * 1e7) }'
}

clock_share() {
  # A copy in a folder of its own, where its ranking file would go.
  mkdir -p "$scratch/program" && cp "$program" "$scratch/program/pelizo"
  "$scratch/program/pelizo" &
  local pid=$! window height
  window="$(xdotool search --sync --onlyvisible --pid "$pid" --name Pelizo | head -n 1)"
  height="$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: [0-9]*x//p')"
  sleep 1
  local idle running
  idle="$(cpu_share "$pid")"
  # スタート (Command1) lies at 8..112, 8..40 of the 505 x 516 client area below the menu bar.
  xdotool mousemove --window "$window" 60 $(( height - 516 + 24 )) click 1
  sleep 1
  local shot="-window $window -crop 113x33+304+$(( height - 516 + 8 ))"
  local before after
  before="$(import $shot png:- | md5sum)"
  running="$(cpu_share "$pid")"
  after="$(import $shot png:- | md5sum)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [[ "$before" != "$after" ]] || { echo "the clock did not run: no game was started" >&2; exit 1; }
  echo "| while a game runs (clock ticking 5 times a second) | ${running} % |"
  echo "| before the first game (clock standing) | ${idle} % |"
}

echo "Start-up and memory (Xvfb, $(nproc) cores, $(date -u +%F)):"
echo
"$desk/pelizo_startup_bench" "$startup_runs" "$desk/libpelizo_first_paint_exit.so" "$program" \
  "$desk/pelizo_reference"
echo
echo "Latency in the real window:"
echo
"$desk/pelizo_window_bench" "$latency_samples"
echo
echo "Memory over ${records_openings} openings of the records window (time button, then 戻る):"
echo
"$desk/pelizo_records_memory" "$records_openings"
echo
echo "CPU time of the program over ${clock_seconds} s of wall time, all threads:"
echo
echo "| state | share of one core |"
echo "|---|---|"
clock_share
