#!/usr/bin/env bash
# How the web page export and the HTML import grow with what makes them slow when they are not
# linear: the export of documents with 2 000 / 4 000 / 8 000 distinct addresses (about 37 bytes
# of text each, 4 000 in 150 KB), and the import of pages with 10 000 / 20 000 / 40 000 faces,
# each used once. Each: the fastest of five runs, the sizes taken in turn.
# Usage: bench/html_scaling.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
BENCH=$(realpath "$BUILD/pelapad-bench")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen
cd "$WORK"

elapsed() { # command... -> seconds
  local s e
  s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

for n in 2000 4000 8000; do
  { printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 '
    for ((i = 1; i <= n; ++i)); do printf 'see http://x.org/p%d here\\par ' "$i"; done
    printf '}'; } > "links$n.rtf"
done
for n in 10000 20000 40000; do
  { printf '<html><body>'
    for ((i = 1; i <= n; ++i)); do printf '<font face="Face %d">x</font>' "$i"; done
    printf '</body></html>'; } > "faces$n.html"
done

declare -A t=()
for _ in 1 2 3 4 5; do
  for n in 2000 4000 8000; do
    t[l$n]=$(min "${t[l$n]:-}" "$(elapsed "$BENCH" html-export "links$n.rtf" "links$n.html")")
  done
  for n in 10000 20000 40000; do
    t[f$n]=$(min "${t[f$n]:-}" "$(elapsed "$BENCH" html-import "faces$n.html" "faces$n.rtf")")
  done
done
printf 'html-export, %5d addresses in %4d KB: %.3fs\n' 2000 $(($(stat -c %s links2000.rtf) / 1024)) "${t[l2000]}"
printf 'html-export, %5d addresses in %4d KB: %.3fs\n' 4000 $(($(stat -c %s links4000.rtf) / 1024)) "${t[l4000]}"
printf 'html-export, %5d addresses in %4d KB: %.3fs (8 000 / 4 000: %.2f)\n' 8000 \
  $(($(stat -c %s links8000.rtf) / 1024)) "${t[l8000]}" "$(echo "${t[l8000]} / ${t[l4000]}" | bc -l)"
grep -c '<a href=http://x.org/p8000>http://x.org/p8000</a>' links8000.html >/dev/null ||
  echo 'html-export: the last address is not linked to itself'
for n in 10000 20000 40000; do printf 'html-import, %5d faces: %.3fs\n' "$n" "${t[f$n]}"; done
printf 'html-import, 40 000 / 20 000 faces: %.2f\n' "$(echo "${t[f40000]} / ${t[f20000]}" | bc -l)"
