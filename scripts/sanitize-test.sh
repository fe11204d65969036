#!/usr/bin/env bash
# The whole test suite, GUI tests included, built with AddressSanitizer and
# UndefinedBehaviorSanitizer. Any finding (memory error, leak, undefined behaviour) fails its test.
#   scripts/sanitize-test.sh            environment: BUILD (build-asan), JOBS (nproc)
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=${BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}

bash scripts/install-deps.sh build

werror=()
[[ -n "${CI:-}" ]] && werror=(-DZENDRIK_WERROR=ON)
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRIK_SANITIZE=ON "${werror[@]}"
cmake --build "$BUILD" -j"$JOBS"

# Stop at the first finding with a stack trace; the build already makes every UB check fatal.
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS"
