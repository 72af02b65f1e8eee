#!/usr/bin/env bash
# Fails when code outside src/platform/ includes an SDL, SQLite, curl, fontconfig or
# emscripten header: the game must reach the platform only through its interfaces.
set -u
root="${1:-.}"
hits=$(grep -rnE '#\s*include\s*[<"](SDL2?/|SDL[_.]|sqlite3|curl/|fontconfig/|emscripten[/.])' "$root/src" \
  --include='*.h' --include='*.cpp' | grep -v "^$root/src/platform/" || true)
if [ -n "$hits" ]; then
  echo "platform headers included outside src/platform/:"
  echo "$hits"
  exit 1
fi
exit 0
