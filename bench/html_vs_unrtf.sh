#!/usr/bin/env bash
# Times pelapad-bench html-export against `unrtf --html` on generated Sinhala documents of
# 5 and 10 MB, side by side in one run. Ours: the fastest of seven runs, the two sizes taken
# in turn so that both meet the same machine load; unrtf, much slower: one run each. Then the
# export step alone (the page made from the read document, without reading and writing), also
# for the same documents without their pictures, whose JPEG files are mostly disk time. Last,
# how the export and the import grow with what made them slow: documents of 2 000 / 4 000 /
# 8 000 distinct addresses (about 37 bytes of text each, 4 000 in 150 KB) and pages of
# 10 000 / 20 000 / 40 000 faces, each used once; the fastest of five runs each.
# Usage: bench/html_vs_unrtf.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
BENCH=$(realpath "$BUILD/pelapad-bench")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen
cd "$WORK" # unrtf writes the pictures it meets into the current folder

elapsed() { # command... -> seconds
  local s e
  s=$(date +%s.%N); "$@" >/dev/null 2>&1; e=$(date +%s.%N)
  echo "$e - $s" | bc -l
}
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

for mb in 5 10; do
  "$BENCH" rtf-generate "$mb" "doc$mb.rtf" 2>/dev/null
  perl -0777 -pe 's/\{\\pict[^}]*\}//g' "doc$mb.rtf" > "text$mb.rtf"
done
declare -A ours=([5]="" [10]="")
for _ in 1 2 3 4 5 6 7; do
  for mb in 5 10; do
    ours[$mb]=$(min "${ours[$mb]}" "$(elapsed "$BENCH" html-export "doc$mb.rtf" "out$mb.html")")
  done
done
for mb in 5 10; do
  if command -v unrtf >/dev/null; then
    peer=$(elapsed unrtf --html "doc$mb.rtf")
    printf '%2d MB: pelapad-bench html-export %.3fs, unrtf --html %.3fs, %.1fx faster\n' \
      "$mb" "${ours[$mb]}" "$peer" "$(echo "$peer / ${ours[$mb]}" | bc -l)"
  else
    printf '%2d MB: pelapad-bench html-export %.3fs (unrtf not installed)\n' "$mb" "${ours[$mb]}"
  fi
done
printf '10 MB / 5 MB: %.2f (linear: at most 2.2)\n' "$(echo "${ours[10]} / ${ours[5]}" | bc -l)"

declare -A page=()
for _ in 1 2 3 4 5 6 7; do
  for doc in doc5 doc10 text5 text10; do
    s=$("$BENCH" html-export "$doc.rtf" "out.html" --steps | awk '$1 == "page" { print $2 }')
    page[$doc]=$(min "${page[$doc]:-}" "$s")
  done
done
for mb in 5 10; do
  printf '%2d MB: export step %.3fs, without pictures %.3fs\n' "$mb" "${page[doc$mb]}" "${page[text$mb]}"
done
printf 'export step, 10 MB / 5 MB: %.2f, without pictures %.2f\n' \
  "$(echo "${page[doc10]} / ${page[doc5]}" | bc -l)" "$(echo "${page[text10]} / ${page[text5]}" | bc -l)"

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
for n in 2000 4000 8000; do
  printf 'html-export, %d addresses in %d KB: %.3fs\n' "$n" $(($(stat -c %s "links$n.rtf") / 1024)) "${t[l$n]}"
done
printf 'html-export, 8 000 / 4 000 addresses: %.2f\n' "$(echo "${t[l8000]} / ${t[l4000]}" | bc -l)"
grep -q '<a href=http://x.org/p8000>http://x.org/p8000</a>' links8000.html ||
  echo 'html-export: the last address is not linked to itself'
for n in 10000 20000 40000; do printf 'html-import, %d faces: %.3fs\n' "$n" "${t[f$n]}"; done
printf 'html-import, 40 000 / 20 000 faces: %.2f\n' "$(echo "${t[f40000]} / ${t[f20000]}" | bc -l)"
