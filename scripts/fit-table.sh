#!/usr/bin/env bash
# The figures of zendrik-cli fit for the temperature span of every published inverse range of the
# eight letter types, fitted without points, beside the published inverse's stated error: first
# with --tolerance set to the smaller of 0.01 degC and that error (then type K from 0 to
# 1372 degC), then with --tolerance 0.001 for every span, however many pairs it takes. Each row
# with the time of the whole command (the median of RUNS runs, wall clock). Prints two Markdown
# tables.
#   scripts/fit-table.sh [BUILD]    BUILD: a configured build folder (default build-bench)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${1:-${BENCH_BUILD:-build-bench}}
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-5}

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
    function figure(pattern, skip) {
      if (!match(figures, pattern)) return "?"
      return substr(figures, RSTART + skip, RLENGTH - skip)
    }
    function add(list, item) { return list (n ? "<br>" : "") item }
    /^pair / {
      split($0, parts, ": ")
      range = parts[2]; sub(/^type [0-9]+ /, "", range)
      figures = parts[3]
      reading = figure("reading max [^ ]+", 12)
      forward = figure("forward max [^ ]+", 12)
      degrees = figure("[(][^ ]+", 1)
      trip = figure("round trip max [^ ]+", 15)
      counts = figure("[0-9]+ \\+ [0-9]+ coefficients", 0); sub(/ coefficients$/, "", counts)
      ranges = add(ranges, range); readings = add(readings, reading)
      forwards = add(forwards, forward); degreeses = add(degreeses, degrees)
      trips = add(trips, trip); all = add(all, counts)
      n++
    }
    END {
      if (status != 0) { n = "-"; ranges = "exit " status; readings = forwards = degreeses = trips = all = "-" }
      printf "| %s | %s to %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", letter, low,
             high, band, tolerance, n, ranges, readings, forwards, degreeses, trips, all, ms
    }' "$err"
}

# The rows of one table: TOLERANCE "nist" for min(0.01, the stated error), else that number.
table() {
  local choice=$1 letter low high error_min error_max band tolerance status ms
  echo "| type | span (°C) | NIST's stated inverse error (°C) | --tolerance (°C) | pairs |" \
    "ranges (°C) | reading max (°C) | forward max (mV) | forward max (°C) | round trip max (°C) |" \
    "coefficients | time (ms) |"
  echo "|---|---|---|---|---:|---|---:|---:|---:|---:|---|---:|"
  while read -r letter low high error_min error_max; do
    if [[ $error_min == - ]]; then  # no published inverse: the default tolerance
      band=- tolerance=0.01
    else
      band="$error_min to $error_max"
      tolerance=$(awk -v a="$error_min" -v b="$error_max" -v choice="$choice" 'BEGIN {
        a = a < 0 ? -a : a; b = b < 0 ? -b : b; s = a > b ? a : b
        printf "%g", choice != "nist" ? choice : s < 0.01 ? s : 0.01 }')
    fi
    args=(fit --standard "$letter" --range "$low:$high" --pair-type 2201 --tolerance "$tolerance")
    status=0
    "$cli" "${args[@]}" >/dev/null 2>"$scratch/err" || status=$?
    ms=$(median_ms "$cli" "${args[@]}")
    row "$letter" "$low" "$high" "$band" "$tolerance" "$status" "$ms" "$scratch/err"
  done < <("$BUILD/bench/published_ranges"; [[ $choice == nist ]] && echo "K 0 1372 - -")
}

table nist
echo
table 0.001
