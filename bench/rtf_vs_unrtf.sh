#!/usr/bin/env bash
# Times pelapad-bench rtf-roundtrip against `unrtf --html` on generated Sinhala documents of
# 5 and 10 MB, side by side in one run, and a 5 MB document of short paragraphs
# (rtf-generate --short-paragraphs) against the run-heavy 5 MB one. Ours: the fastest of seven
# runs, the files taken in turn so that all meet the same machine load; unrtf, much slower:
# one run each.
# Usage: bench/rtf_vs_unrtf.sh [BUILD_DIR]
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

for mb in 5 10; do "$BENCH" rtf-generate "$mb" "doc$mb.rtf" 2>/dev/null; done
"$BENCH" rtf-generate 5 docs5.rtf --short-paragraphs 2>/dev/null
declare -A ours=([5]="" [10]="" [s5]="")
for _ in 1 2 3 4 5 6 7; do
  for mb in 5 10 s5; do
    ours[$mb]=$(min "${ours[$mb]}" "$(elapsed "$BENCH" rtf-roundtrip "doc$mb.rtf" "out$mb.rtf")")
  done
done
for mb in 5 10; do
  if command -v unrtf >/dev/null; then
    peer=$(elapsed unrtf --html "doc$mb.rtf")
    printf '%2d MB: pelapad-bench rtf-roundtrip %.3fs, unrtf --html %.3fs, %.1fx faster\n' \
      "$mb" "${ours[$mb]}" "$peer" "$(echo "$peer / ${ours[$mb]}" | bc -l)"
  else
    printf '%2d MB: pelapad-bench rtf-roundtrip %.3fs (unrtf not installed)\n' "$mb" "${ours[$mb]}"
  fi
done
printf '10 MB / 5 MB: %.2f (linear: at most 2.2)\n' "$(echo "${ours[10]} / ${ours[5]}" | bc -l)"
printf ' 5 MB of short paragraphs (%d): %.3fs, %.2fx the run-heavy 5 MB\n' \
  "$(grep -c 'par' docs5.rtf)" "${ours[s5]}" "$(echo "${ours[s5]} / ${ours[5]}" | bc -l)"
