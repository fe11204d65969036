#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on) and
# runs each for a bounded time. Fails when any target finds a crash, a leak, a hang, a broken
# property or memory beyond its limit; the input that did it is kept in fuzz/artifacts/<target>/.
#   scripts/fuzz.sh [TARGET...]    targets: load decode_body coefficients json fit (default: all built)
#   environment: FUZZ_SECONDS (60 per target), FUZZ_MAX_LEN (65536 bytes), BUILD (build-fuzz), JOBS
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_MAX_LEN=${FUZZ_MAX_LEN:-65536}

# Memory: the inputs stay at most FUZZ_MAX_LEN bytes, and the code under test may use 64 MiB above
# them. A single allocation beyond that is reported at once (-malloc_limit_mb); the resident size
# may add the fuzzer's own baseline, measured for libFuzzer with both sanitizers on this project's
# targets at about 60 MiB (runtime, shadow memory, corpus). ASan's quarantine of freed blocks is
# kept small so that it does not count against the code.
input_mb=$(((FUZZ_MAX_LEN + 1048575) / 1048576))
malloc_limit_mb=$((64 + input_mb))
baseline_mb=${FUZZ_BASELINE_MB:-96}
rss_limit_mb=$((baseline_mb + 64 + input_mb))

# Options of one target beyond the common ones. The coefficient reader's inputs differ in cost a
# thousandfold: a real file reads in about a millisecond, while a count near the limits makes the
# reader fill up to 4,000,000 coefficients through the repeat rule. Mutating each input in
# proportion to its speed keeps the typical one as cheap as a real file, and the limits are still
# reached, by the seeds and by a few of the inputs made from them.
declare -A target_options=(
  [coefficients]="-entropic_scale_per_exec_time=1"
)

bash scripts/install-deps.sh build fuzz

cmake -S . -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZENDRIK_FUZZ=ON -DZENDRIK_BUILD_TESTS=OFF
mapfile -t built < <(grep -v '^$' "$BUILD/fuzz/targets.txt")
targets=("${@:-${built[@]}}")
((${#targets[@]})) || { echo "fuzz: no fuzz target is part of this build" >&2; exit 1; }
cmake --build "$BUILD" -j"$JOBS" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

failed=()
summary=()
for target in "${targets[@]}"; do
  # New inputs go to a scratch corpus (ignored by git); the committed seeds and regressions are
  # read only.
  work="fuzz/corpus-work/$target"
  artifacts="fuzz/artifacts/$target"
  log="$BUILD/fuzz-$target.log"
  mkdir -p "$work" "$artifacts"
  seeds=()
  for folder in "fuzz/corpus/$target" "fuzz/regressions/$target"; do
    [[ -d "$folder" ]] && seeds+=("$folder")
  done
  echo "fuzz: $target for ${FUZZ_SECONDS}s (max_len $FUZZ_MAX_LEN, malloc limit ${malloc_limit_mb} MiB, rss limit ${rss_limit_mb} MiB)${target_options[$target]:+ ${target_options[$target]}}"
  status=0
  # shellcheck disable=SC2086  # one option a word
  "$BUILD/fuzz/fuzz_$target" -max_total_time="$FUZZ_SECONDS" -max_len="$FUZZ_MAX_LEN" \
    -rss_limit_mb="$rss_limit_mb" -malloc_limit_mb="$malloc_limit_mb" -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" ${target_options[$target]:-} \
    "$work" "${seeds[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  summary+=("$target: ${runs:-?} executions in ${FUZZ_SECONDS}s, peak RSS ${peak:-?} MiB, exit $status")
  if ((status != 0)); then
    failed+=("$target")
    echo "fuzz: $target found something (exit $status); the end of $log:" >&2
    tail -n 40 "$log" >&2
  fi
done

printf 'fuzz: %s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "fuzz: findings in ${failed[*]}; inputs in fuzz/artifacts/" >&2
  exit 1
fi
