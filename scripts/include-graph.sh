#!/usr/bin/env bash
# Prints which folders of engine, kits, game and app include which (as Graphviz DOT, one edge
# per folder pair with the number of include lines) and fails on any include that runs against
# the layers:
#   - engine/core including any other part of the engine;
#   - a subsystem that the World composes including engine/World.h (platform and dump read the
#     whole world from above and may);
#   - a layer including one above it (app -> game -> kits -> engine, never back up);
#   - folders of one layer including each other in a loop, the files directly in a layer's
#     folder (the World, the type lists) counting as a folder of their own.
# Every #include "..." counts; a path not starting with a layer is read beside its file.
set -euo pipefail
cd "$(dirname "$0")/.."

# "from-file included-path", one line per include.
includes="$(
  find engine kits game app \( -name '*.h' -o -name '*.cpp' -o -name '*.inl' \) -print0 | sort -z |
    xargs -0 grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
    sed -E 's@^([^:]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*@\1 \2@'
)"

echo "$includes" | awk '
function dir(path,    i) { i = match(path, /\/[^\/]*$/); return i ? substr(path, 1, i - 1) : "." }
# Folds "a/./b" and "a/x/../b" so relative includes land on the folder they name.
function tidy(path,    n, parts, out, k, i) {
  n = split(path, parts, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (parts[i] == "." || parts[i] == "") continue
    if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
    out[++k] = parts[i]
  }
  path = ""
  for (i = 1; i <= k; i++) path = path (i > 1 ? "/" : "") out[i]
  return path
}
# The folder a file counts in: layer/subfolder, or the layer itself for files directly in it.
function node(path,    parts, n) {
  n = split(path, parts, "/")
  return n <= 2 ? parts[1] : parts[1] "/" parts[2]
}
function layer(n) { sub(/\/.*/, "", n); return n }
BEGIN { rank["engine"] = 0; rank["kits"] = 1; rank["game"] = 2; rank["app"] = 3; status = 0 }
NF == 2 {
  file = $1; target = $2
  if (!(layer(target) in rank)) target = tidy(dir(file) "/" target)
  if (!(layer(target) in rank)) next
  from = node(file); to = node(target)
  if (target == "engine/World.h" && from ~ /^engine\// && from != "engine/platform" && from != "engine/dump")
    bad["a subsystem the World composes includes engine/World.h: " file] = 1
  if (from == "engine/core" && to != "engine/core")
    bad["engine/core includes another part of the engine: " file " -> " target] = 1
  if (rank[layer(to)] > rank[layer(from)])
    bad[layer(from) " includes " layer(to) ", a layer above it: " file " -> " target] = 1
  if (from != to) {
    count[from SUBSEP to]++
    if (layer(from) == layer(to)) { reach[from, to] = 1; nodes[from] = 1; nodes[to] = 1 }
  }
}
END {
  print "digraph hari {"
  for (edge in count) { split(edge, e, SUBSEP); printf "  \"%s\" -> \"%s\" [label=%d];\n", e[1], e[2], count[edge] }
  print "}"
  # The folders are few: close the reach relation outright, then every edge whose end reaches
  # back to its start lies on a loop.
  for (k in nodes) for (i in nodes) if ((i, k) in reach) for (j in nodes) if ((k, j) in reach) reach[i, j] = 1
  for (edge in count) {
    split(edge, e, SUBSEP)
    if (layer(e[1]) == layer(e[2]) && (e[2], e[1]) in reach)
      bad["folders include each other in a loop: " e[1] " -> " e[2] " (" count[edge] " lines)"] = 1
  }
  for (line in bad) { print line | "sort >&2"; status = 1 }
  close("sort >&2")
  exit status
}'
