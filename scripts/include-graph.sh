#!/usr/bin/env bash
# Prints which engine folders include which (as Graphviz DOT, one edge per folder pair with the
# number of include lines) and fails when core includes another folder or the folders include
# each other in a loop. Files directly in engine/ (the World) count as "engine": the roof over the
# folders, which owns their subsystems and which their components reach through world(), so it
# is drawn but left out of the loop check.
set -euo pipefail
cd "$(dirname "$0")/.."

edges="$(
  find engine -name '*.h' -o -name '*.cpp' -o -name '*.inl' | sort | while read -r file; do
    from="$(dirname "$file" | cut -d/ -f2)"
    [ "$from" = "." ] || [ "$(dirname "$file")" = engine ] && from=engine
    { grep -oE '^#include "engine/[^"]+"' "$file" || true; } | sed -E 's@#include "engine/@@; s@"$@@' | while read -r target; do
      to="$(echo "$target" | cut -d/ -f1)"
      case "$target" in */*) ;; *) to=engine ;; esac
      if [ "$from" != "$to" ]; then echo "$from $to"; fi
    done
  done | sort | uniq -c | awk '{print $2, $3, $1}'
)"

echo "digraph engine {"
echo "$edges" | awk 'NF == 3 {printf "  \"%s\" -> \"%s\" [label=%s];\n", $1, $2, $3}'
echo "}"

status=0
if echo "$edges" | awk '$1 == "core"' | grep -q .; then
  echo "core includes other engine folders:" >&2
  echo "$edges" | awk '$1 == "core" {print "  core -> " $2}' >&2
  status=1
fi

# Peel off folders that include nothing left; whatever remains lies on a loop.
remaining="$(echo "$edges" | awk '$1 != "engine" && $2 != "engine"')"
while :; do
  sinks="$(comm -13 <(echo "$remaining" | awk 'NF {print $1}' | sort -u) <(echo "$remaining" | awk 'NF {print $2}' | sort -u))"
  [ -z "$sinks" ] && break
  remaining="$(echo "$remaining" | awk -v drop="$(echo $sinks)" 'BEGIN {n = split(drop, d, " "); for (i = 1; i <= n; i++) s[d[i]] = 1} NF && !($2 in s)')"
done
if [ -n "$remaining" ]; then
  echo "engine folders include each other in a loop:" >&2
  echo "$remaining" | awk '{print "  " $1 " -> " $2}' >&2
  status=1
fi
exit "$status"
