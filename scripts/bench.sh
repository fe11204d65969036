#!/usr/bin/env bash
# Builds the benchmarks in Release (folder build-bench) and runs them: the throughput of the
# configuration file code beside memcpy and an in-place XOR pass, then the peak memory of one
# load and one save of a 64 MiB configuration, then the table of zendrik-cli fit over every
# published inverse range (scripts/fit-table.sh). Arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=Scramble --benchmark_repetitions=1
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BENCH_BUILD:-build-bench}
JOBS=${JOBS:-$(nproc)}

bash scripts/install-deps.sh build
# GNU time reports the peak memory; it is needed for this measurement only.
if [[ ! -x /usr/bin/time ]]; then
  sudo=()
  [[ $(id -u) -eq 0 ]] || sudo=(sudo)
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends time ||
    { "${sudo[@]}" apt-get update -qq &&
      "${sudo[@]}" apt-get install -y -qq --no-install-recommends time; }
fi

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DZENDRIK_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target configfile_bench configfile_memory check_bench -j"$JOBS"

# The machine's speed drifts from one second to the next: each figure is the median of five runs,
# taken in random order, so that the anchors and the code meet the same drift.
echo "== throughput (medians of 5 runs; ratios at the end)"
"$BUILD/bench/configfile_bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

echo "== check and curves of a pair of 10 and of 1,000,000 coefficients"
"$BUILD/bench/check_bench"

# A folder in memory, so the figures measure the code, not the disk.
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$base/zendrik-bench-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs one load or save under GNU time and prints its peak beside the size it is compared with.
peak() {
  local what=$1 file=$2 out size kib
  out=$(/usr/bin/time -v "$BUILD/bench/configfile_memory" "$what" "$file" 2>"$scratch/time.txt")
  size=$(sed -n 's/.*bytes: //p' <<<"$out")
  kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$scratch/time.txt")
  awk -v what="$what" -v size="$size" -v kib="$kib" 'BEGIN {
    label = what == "save" ? "body" : "file"
    printf "%-5s peak %8.1f MiB, %s %8.1f MiB: %.2f times the %s size\n",
           what, kib / 1024, label, size / 1048576, kib * 1024 / size, label }'
}

echo "== peak memory (GNU time, maximum resident set size)"
peak save "$scratch/large.kvr"
peak load "$scratch/large.kvr"

echo "== zendrik-cli fit over the published inverse ranges (time: median of 5 runs)"
bash scripts/fit-table.sh "$BUILD"
