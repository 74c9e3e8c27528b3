#!/usr/bin/env bash
# Times pelapad-bench rtf-roundtrip against `unrtf --html` on generated Sinhala documents of
# 5 and 10 MB, side by side in one run (ours: best of five; unrtf, much slower: one run). Usage: bench/rtf_vs_unrtf.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
BENCH=$BUILD/pelapad-bench
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen
BENCH=$(realpath "$BENCH")
cd "$WORK" # unrtf writes the pictures it meets into the current folder

seconds() { # RUNS command... -> elapsed seconds of the fastest run
  local runs=$1 best=""
  shift
  for _ in $(seq "$runs"); do
    local s e
    s=$(date +%s.%N); "$@" >/dev/null; e=$(date +%s.%N)
    local t; t=$(echo "$e - $s" | bc -l)
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc -l)" = 1 ]; then best=$t; fi
  done
  printf '%.3f' "$best"
}

declare -A ours
for mb in 5 10; do
  "$BENCH" rtf-generate "$mb" "$WORK/doc$mb.rtf"
  ours[$mb]=$(seconds 5 "$BENCH" rtf-roundtrip "$WORK/doc$mb.rtf" "$WORK/out$mb.rtf")
  if command -v unrtf >/dev/null; then
    peer=$(seconds 1 unrtf --html "$WORK/doc$mb.rtf")
    printf '%2d MB: pelapad-bench rtf-roundtrip %ss, unrtf --html %ss, %.1fx faster\n' \
      "$mb" "${ours[$mb]}" "$peer" "$(echo "$peer / ${ours[$mb]}" | bc -l)"
  else
    printf '%2d MB: pelapad-bench rtf-roundtrip %ss (unrtf not installed)\n' "$mb" "${ours[$mb]}"
  fi
done
printf '10 MB / 5 MB: %.2f (linear: at most 2.2)\n' "$(echo "${ours[10]} / ${ours[5]}" | bc -l)"
