#!/usr/bin/env bash
# Builds the fuzz targets of every reader of outside input (fuzz/) with
# clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/, replays the kept regression inputs, then fuzzes each target
# for FUZZ_SECONDS (60) seconds, FUZZ_JOBS (2) targets at a time. A crash, a
# hang (over 1 s for one input), a leak or a sanitizer report fails; its
# input is copied to fuzz/regressions/<target>/ to be kept with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed; fuzz targets skipped"
  exit 0
fi
if [ ! -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a)" ]; then
  echo "fuzz: clang's libFuzzer runtime (libclang-rt-dev) is not installed; fuzz targets skipped"
  exit 0
fi

seconds="${FUZZ_SECONDS:-60}"
jobs="${FUZZ_JOBS:-2}"
out=build-fuzz
targets="profile textrecords script parportini rtf zephconf"

CC=clang CXX=clang++ cmake -S fuzz -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" --parallel "$(nproc)"

# Real files each reader meets, besides the hand-made seeds of fuzz/seeds:
# the airfoil files kept with the tests (the public corpus among them), the
# installed cut-file set and templates, the explanation and help documents.
stage_seeds() {   # target -> build-fuzz/seeds/<target>
  local dir="$out/seeds/$1"
  rm -rf "$dir"; mkdir -p "$dir"
  case "$1" in
    profile)
      find tests/cutgen/airfoils -iname '*.dat' -exec cp -t "$dir" --backup=numbered {} + ;;
    textrecords) cp data/*.ct1 data/*.ct2 data/*.ct3 data/temp_*.txt "$dir" ;;
    rtf) cp data/*.rtf "$dir" ;;
  esac
  echo "$dir"
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen

keep_findings() {   # target
  local found=0
  mkdir -p "fuzz/regressions/$1"
  for f in "$out/findings/$1"/*; do
    [ -f "$f" ] || continue
    cp "$f" "fuzz/regressions/$1/"
    echo "fuzz: $1 finding kept as fuzz/regressions/$1/$(basename "$f")"
    found=1
  done
  return $found
}

# Inputs that once failed must pass before anything new is tried.
failed=0
for t in $targets; do
  inputs=$(find "fuzz/regressions/$t" -type f 2>/dev/null || true)
  [ -n "$inputs" ] || continue
  # shellcheck disable=SC2086
  if ! "$out/fuzz_$t" -timeout=1 $inputs >"$out/replay-$t.log" 2>&1; then
    echo "fuzz: $t fails on a kept regression input:"; tail -40 "$out/replay-$t.log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

run_target() {   # target
  local t="$1"
  rm -rf "$out/findings/$t"
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  "$out/fuzz_$t" -max_total_time="$seconds" -timeout=1 -detect_leaks=1 -print_final_stats=1 \
      -artifact_prefix="$out/findings/$t/" \
      "$out/corpus/$t" "fuzz/seeds/$t" "$(stage_seeds "$t")" >"$out/fuzz-$t.log" 2>&1
}

pids=()
names=()
status=0
wait_one() {
  wait "${pids[0]}" || { echo "fuzz: ${names[0]} found a fault:"; tail -60 "$out/fuzz-${names[0]}.log"; status=1; }
  keep_findings "${names[0]}" || status=1
  pids=("${pids[@]:1}")
  names=("${names[@]:1}")
}
for t in $targets; do
  [ "${#pids[@]}" -lt "$jobs" ] || wait_one
  echo "fuzz: $t for ${seconds} s"
  run_target "$t" &
  pids+=("$!")
  names+=("$t")
done
while [ "${#pids[@]}" -gt 0 ]; do wait_one; done

for t in $targets; do
  grep -h "stat::number_of_executed_units\|stat::new_units_added" "$out/fuzz-$t.log" | sed "s/^/fuzz: $t /" || true
done
exit "$status"
