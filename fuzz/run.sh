#!/usr/bin/env bash
# Runs every fuzz target of the build folder $1 for FUZZ_SECONDS from its seed corpus. New inputs go to
# FUZZ_OUT/<target>/corpus (the seeds in the source tree stay as they are), crashes to FUZZ_OUT/<target>/.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
seconds=${FUZZ_SECONDS:-60}
out=${FUZZ_OUT:-$build/runs}
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  mkdir -p "$out/$name/corpus"
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$out/$name/" "$out/$name/corpus" "$here/corpus/$name" 2>"$out/$name/log"; then
    echo "!! $name found a fault: see $out/$name/log"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$out/$name/log" || true
done
exit $status
