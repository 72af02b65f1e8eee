#!/usr/bin/env bash
# The browser test for CTest: drives build-web/ in Debian's chromium, as
# `./tools/web.sh test` does but without building, in its short form: two window sizes
# and the busy floor's figures left out, two minutes of automatic play instead of ten.
# Skipped (exit 77) unless a web build, chromium and puppeteer-core are all present.
set -u
root=${1:-.}
out=${SOAKBILL_WEB_OUT:-$root/build-web}
cache=${SOAKBILL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/soakbill-web}
skip() { echo "skipped: $1 (./tools/web.sh test builds and runs it)"; exit 77; }
[ -f "$out/index.html" ] && [ -f "$out/index.wasm" ] || skip "no web build in $out"
[ -x /usr/bin/chromium ] || skip "no chromium at /usr/bin/chromium"
command -v node >/dev/null || skip "no node"
[ -d "$cache/node/node_modules/puppeteer-core" ] || skip "no puppeteer-core in $cache/node"
echo "testing the web build in $out as it was last built"
SOAKBILL_WEB_NODE="$cache/node" exec node "$root/web/test_page.mjs" "$out" --short --autoplay "${SOAKBILL_WEB_AUTOPLAY:-120}"
