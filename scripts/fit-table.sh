#!/usr/bin/env bash
# The figures of zendrik-cli fit for the temperature span of every published inverse range of the
# eight letter types, fitted without points with --tolerance set to the smaller of 0.01 degC and
# the published inverse's stated error, beside that error; then type K from 0 to 1372 degC; each
# with the time of the whole command (the median of 5 runs, wall clock). Prints a Markdown table.
#   scripts/fit-table.sh [BUILD]    BUILD: a configured build folder (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-${BENCH_BUILD:-build-bench}}
JOBS=${JOBS:-$(nproc)}
RUNS=5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --build "$BUILD" --target zendrik-cli published_ranges -j"$JOBS" >"$scratch/build.log" 2>&1 ||
  { cat "$scratch/build.log" >&2; exit 1; }
cli=$BUILD/src/cli/zendrik-cli

# The median of RUNS wall-clock times of the command, in milliseconds.
median_ms() {
  local run start end times=()
  for ((run = 0; run < RUNS; ++run)); do
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk -v n="$RUNS" 'NR == int((n + 1) / 2) {
    printf "%.0f", $1 / 1000 }'
}

# One table row from the fit's lines on standard error: each pair's range, figures and counts.
row() {
  local letter=$1 low=$2 high=$3 band=$4 tolerance=$5 status=$6 ms=$7 err=$8
  awk -v letter="$letter" -v low="$low" -v high="$high" -v band="$band" \
    -v tolerance="$tolerance" -v status="$status" -v ms="$ms" '
    /^pair / {
      split($0, parts, ": ")
      range = parts[2]; sub(/^type [0-9]+ /, "", range)
      figures = parts[3]
      match(figures, /forward max [^ ]+/); forward = substr(figures, RSTART + 12, RLENGTH - 12)
      match(figures, /round trip max [^ ]+/); trip = substr(figures, RSTART + 15, RLENGTH - 15)
      match(figures, /[0-9]+ \+ [0-9]+ coefficients/)
      counts = substr(figures, RSTART, RLENGTH - 13)
      ranges = ranges (n ? "<br>" : "") range
      forwards = forwards (n ? "<br>" : "") forward
      trips = trips (n ? "<br>" : "") trip
      all = all (n ? "<br>" : "") counts
      n++
    }
    END {
      if (status != 0) { ranges = "exit " status; forwards = trips = all = "-" }
      printf "| %s | %s to %s | %s | %s | %s | %s | %s | %s | %s |\n", letter, low, high, band,
             tolerance, ranges, forwards, trips, all, ms
    }' "$err"
}

echo "| type | span (°C) | NIST's stated inverse error (°C) | --tolerance (°C) | pairs (°C) |" \
  "forward max (mV) | round trip max (°C) | coefficients | time (ms) |"
echo "|---|---|---|---|---|---:|---:|---|---:|"
while read -r letter low high error_min error_max; do
  if [[ $error_min == - ]]; then  # no published inverse: the default tolerance
    band=- tolerance=0.01
  else
    band="$error_min to $error_max"
    tolerance=$(awk -v a="$error_min" -v b="$error_max" 'BEGIN {
      a = a < 0 ? -a : a; b = b < 0 ? -b : b; s = a > b ? a : b; printf "%g", s < 0.01 ? s : 0.01 }')
  fi
  args=(fit --standard "$letter" --range "$low:$high" --pair-type 2201 --tolerance "$tolerance")
  status=0
  "$cli" "${args[@]}" >/dev/null 2>"$scratch/err" || status=$?
  ms=$(median_ms "$cli" "${args[@]}")
  row "$letter" "$low" "$high" "$band" "$tolerance" "$status" "$ms" "$scratch/err"
done < <("$BUILD/bench/published_ranges"; echo "K 0 1372 - -")
