#!/usr/bin/env bash
# clang-tidy over the game, the engine and the app with the checks of .clang-tidy, using the compile commands
# of the build folder. With LINT_SINCE=<commit>, only the sources changed since that commit (and those
# including a changed header are not followed: a header's findings show in its own .cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
TIDY=${CLANG_TIDY:-clang-tidy-14}
RUN=${RUN_CLANG_TIDY:-run-clang-tidy-14}
[ -f "$BUILD_DIR/compile_commands.json" ] || { echo "no $BUILD_DIR/compile_commands.json: run make build first"; exit 1; }
if [ -n "${LINT_SINCE:-}" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$LINT_SINCE" -- 'engine/*.cpp' 'game/*.cpp' 'app/*.cpp')
  if [ ${#files[@]} -eq 0 ]; then echo "lint: no source changed since $LINT_SINCE"; exit 0; fi
  pattern="$PWD/($(IFS='|'; echo "${files[*]}"))\$"
else
  pattern="$PWD/(engine|game|app)/.*\.cpp\$"
fi
# run-clang-tidy exits non-zero when any finding is an error (WarningsAsErrors makes them all so).
log=$(mktemp)
db=$(mktemp -d)
trap 'rm -rf "$log" "$db"' EXIT
# The commands force gcc's precompiled header in, which clang cannot read: lint from a copy without it, so
# that each file is parsed from its own includes.
python3 - "$BUILD_DIR/compile_commands.json" "$db/compile_commands.json" <<'EOF'
import json, re, sys
pch = re.compile(r" -include \S*cmake_pch\.hxx| -Winvalid-pch| -fpch-preprocess")
commands = json.load(open(sys.argv[1]))
for c in commands:
    c["command"] = pch.sub("", c["command"])
json.dump(commands, open(sys.argv[2], "w"), indent=1)
EOF
status=0
# The compile commands are gcc's, with warning flags clang does not know; they are not findings.
"$RUN" -clang-tidy-binary "$(command -v "$TIDY")" -p "$db" -j "$JOBS" -quiet -extra-arg=-Wno-unknown-warning-option "$pattern" > "$log" 2>&1 || status=$?
grep -v -E '^(Enabled checks:|    [a-z]|[^ ]*clang-tidy-14 |[0-9]+ warnings? generated|Suppressed [0-9]+ warnings|Use -header-filter)' "$log" || true
if [ "$status" -eq 0 ]; then echo "lint: clean"; else echo "lint: findings above"; fi
exit "$status"
