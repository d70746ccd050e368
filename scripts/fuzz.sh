#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang into build-fuzz/ and runs each for a given
# time over its corpus: the seeds from data/ and the test fixtures, what earlier runs found,
# and the crafted files of tests/fixtures/hostile/.
#
#   bash scripts/fuzz.sh                 # every target for 30 s
#   bash scripts/fuzz.sh 1800 wmf rtf    # the WMF and RTF targets for half an hour each
#
# A finding stops its target and leaves the input as build-fuzz/findings/<target>/crash-*;
# the script then fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
seconds=${1:-30}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(bank numbers stafflist resultlog rtf gift moodlexml exercisefile bmp ico wmf emf)

"$top/scripts/setup.sh"
if [ ! -f "$build/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAOS_FUZZ=ON
fi
cmake --build "$build" -j "$(nproc)" --target $(printf 'fuzz_%s ' "${targets[@]}")

# The seeds of a target: files of the kinds it reads.
seeds() {
    case "$1" in
        bank|numbers) find "$top/data" "$top/tests/fixtures" -name '*.txt' ! -name '*surname*' ;;
        stafflist) find "$top/data" "$top/tests/fixtures" -name '*surname*.txt' ;;
        resultlog) find "$top/data" "$top/tests/fixtures" -name 'result*.txt' ;;
        rtf) find "$top/data" "$top/tests/fixtures" -iname '*.rtf' ;;
        moodlexml) find "$top/data" "$top/tests/fixtures" -iname '*.xml' ;;
        exercisefile) find "$top/data" "$top/tests/fixtures" -iname '*.json' ;;
        *) find "$top/data" "$top/tests/fixtures" -iname "*.$1" ;;
    esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/scripts/fuzz-suppressions.txt:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    while IFS= read -r seed; do cp -n "$seed" "$corpus/" 2>/dev/null || true; done < <(seeds "$target")
    crafted=()
    [ -d "$top/tests/fixtures/hostile/$target" ] && crafted=("$top/tests/fixtures/hostile/$target")
    echo "== fuzz_$target for $seconds s"
    if ! (cd "$findings" && QT_QPA_PLATFORM=offscreen "$build/fuzz/fuzz_$target" -max_total_time="$seconds" \
            -timeout=10 -rss_limit_mb=2560 -max_len=1048576 -print_final_stats=1 "$corpus" "${crafted[@]}" \
            2>&1 | tail -n 25); then
        echo "fuzz_$target found a fault: see $findings" >&2
        failed=1
    fi
done
exit $failed
