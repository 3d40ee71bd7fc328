#!/usr/bin/env bash
# `make test-web`: serves the built site on a free loopback port and plays it in headless Chromium.
# Usage: run.sh SITE_DIR [SHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$(cd "$1" && pwd)
shots=${2:-}
if [ ! -f "$here/node_modules/playwright-core/package.json" ]; then
  # The driver only: the browser is Debian's chromium (tools/web/deps.txt), nothing is downloaded for it.
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
log=$(mktemp)
python3 -u "$here/../serve.py" "$site" 0 >"$log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do
  grep -q "served at" "$log" && break
  sleep 0.1
done
address=$(sed -n 's/.*served at \(http[^ ]*\).*/\1/p' "$log")
[ -n "$address" ] || { cat "$log" >&2; echo "test-web: the site server did not start" >&2; exit 1; }
BRANNOCH_WEB_CORES=${BRANNOCH_WEB_CORES:-$(nproc)} node "$here/play.js" "$address" $shots
