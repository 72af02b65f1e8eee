#!/usr/bin/env bash
# Fails when the folders of src/ include each other in a cycle, or when a folder includes
# one of a higher layer. The layers, bottom up:
#
#   platform < base < model < presentation < the rule folders < ui < core
#
# The rule folders (fire, squad, economy, collections, missions, persistence, automation)
# share a layer and may include each other, but never in a cycle. The controller's own
# header (core/game.h) and the fragments it gathers (*.inc) are left out: every folder's
# .cpp includes core/game.h, and the fragments sit inside its class.
#
#   tools/check_layers.sh [ROOT] [--graph]
#
# --graph prints every folder edge with its number of includes and one file:line example.
set -u
root=.
graph=0
for a in "$@"; do
  case "$a" in
    --graph) graph=1 ;;
    *) root=$a ;;
  esac
done
src="$root/src"
if [ ! -d "$src" ]; then
  echo "check_layers: no src/ under $root" >&2
  exit 2
fi

# Rank of each folder's layer; the rule folders share one. A folder missing here (a new
# one) is held only to the cycle check until it is given a layer.
layers="platform=0 base=1 model=2 presentation=3 fire=4 squad=4 economy=4 collections=4 missions=4
persistence=4 automation=4 ui=5 core=6"

# "file line included-path" for every quoted or bracketed include of a path inside src/.
includes=$(cd "$src" && find . -mindepth 2 \( -name '*.h' -o -name '*.cpp' \) -print | sed 's|^\./||' | sort |
  grep -v '^core/game\.h$' |
  xargs -r grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<][a-z_0-9]+/' /dev/null |
  sed -E 's|^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]+)[">].*|\1 \2 \3|')

folders=$(cd "$src" && find . -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort | tr '\n' ' ')

echo "$includes" | awk -v graph="$graph" -v layers="$layers" -v folders="$folders" -v src="src" '
function folder(path,   i) { i = index(path, "/"); return i ? substr(path, 1, i - 1) : "" }
# Depth-first search for a cycle; on finding one, prints it and returns 1.
function visit(u,   j, v, k, w, s) {
  state[u] = 1
  stack[++depth] = u
  for (j = 1; j <= nout[u]; ++j) {
    v = out[u, j]
    if (state[v] == 1) {
      # The cycle is the stack from v back up to u, closed by u -> v.
      print "folder include cycle:"
      for (k = 1; k <= depth && stack[k] != v; ++k) {}
      for (; k <= depth; ++k) {
        s = stack[k]
        w = (k < depth) ? stack[k + 1] : v
        printf "  %s -> %s (%d includes, e.g. %s)\n", s, w, count[s, w], example[s, w]
      }
      return 1
    }
    if (!state[v] && visit(v)) return 1
  }
  state[u] = 2
  --depth
  return 0
}
BEGIN {
  n = split(layers, pairs, /[ \n]+/)
  for (i = 1; i <= n; ++i) if (split(pairs[i], kv, "=") == 2) rank[kv[1]] = kv[2] + 0
  n = split(folders, fl, " ")
  for (i = 1; i <= n; ++i) isFolder[fl[i]] = 1
}
NF == 3 {
  file = $1; line = $2; inc = $3
  if (inc == "core/game.h" || inc ~ /\.inc$/) next
  from = folder(file); to = folder(inc)
  if (from == to || !(to in isFolder)) next
  if (!((from, to) in count)) {
    example[from, to] = src "/" file ":" line " includes " inc
    out[from, ++nout[from]] = to
    edges[++nedges] = from SUBSEP to
  }
  ++count[from, to]
  nodes[from] = 1; nodes[to] = 1
}
END {
  if (graph) {
    for (i = 1; i <= nedges; ++i) {
      split(edges[i], e, SUBSEP)
      lines[i] = sprintf("%s -> %s %d %s", e[1], e[2], count[e[1], e[2]], example[e[1], e[2]])
    }
    # Insertion sort: the list is a few dozen lines.
    for (i = 2; i <= nedges; ++i)
      for (j = i; j > 1 && lines[j - 1] > lines[j]; --j) { t = lines[j]; lines[j] = lines[j - 1]; lines[j - 1] = t }
    for (i = 1; i <= nedges; ++i) print lines[i]
  }
  bad = 0
  for (i = 1; i <= nedges; ++i) {
    split(edges[i], e, SUBSEP)
    if ((e[1] in rank) && (e[2] in rank) && rank[e[2]] > rank[e[1]]) {
      if (!bad) print "folder includes a higher layer:"
      printf "  %s -> %s (%d includes, e.g. %s)\n", e[1], e[2], count[e[1], e[2]], example[e[1], e[2]]
      bad = 1
    }
  }
  # Folders in a fixed order, so the cycle reported is the same from run to run.
  m = 0
  for (u in nodes) names[++m] = u
  for (i = 2; i <= m; ++i)
    for (j = i; j > 1 && names[j - 1] > names[j]; --j) { t = names[j]; names[j] = names[j - 1]; names[j - 1] = t }
  depth = 0
  for (i = 1; i <= m; ++i)
    if (!state[names[i]] && visit(names[i])) { bad = 1; break }
  exit bad
}'
