#!/usr/bin/env bash
# Times the RTF codec as opening and saving a file use it (pelapad-bench rtf-roundtrip) against
# `unrtf --html` on generated Sinhala documents of 5 and 10 MB, side by side in one run; then
# the shapes whose cost once grew faster than their size: 5 MB of short paragraphs against the
# plain-text floor (text-floor: a QTextDocument of the same lines), 40 000 bulleted paragraphs
# against the same paragraphs without bullets, 20 000 faces against 10 000; and the peak memory
# of a 4 MB file with 64 pictures of 1600 x 1600 pixels shown at one inch (rtf-view shows every
# screenful and checks that the pictures are written back byte for byte).
# Ours: hyperfine, the fastest of seven runs; unrtf, much slower: one run each.
# Usage: bench/rtf_vs_unrtf.sh [BUILD_DIR]
set -euo pipefail
BUILD=${1:-$(dirname "$0")/../build}
BENCH=$(realpath "$BUILD/pelapad-bench")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen
cd "$WORK" # unrtf writes the pictures it meets into the current folder

for mb in 5 10; do "$BENCH" rtf-generate "$mb" "doc$mb.rtf"; done
"$BENCH" rtf-generate 5 docs5.rtf --short-paragraphs
"$BENCH" rtf-text docs5.rtf docs5.txt
"$BENCH" rtf-generate 0 bullets.rtf --bullets 40000
"$BENCH" rtf-generate 0 plain.rtf --paragraphs 40000
for n in 10000 20000; do "$BENCH" rtf-generate 0 "faces$n.rtf" --faces "$n"; done
"$BENCH" rtf-generate 4 pictures.rtf --pictures 64

hyperfine -N --warmup 1 --runs 7 --style none --export-csv ours.csv \
  -n 5mb "$BENCH rtf-roundtrip doc5.rtf out.rtf" \
  -n 10mb "$BENCH rtf-roundtrip doc10.rtf out.rtf" \
  -n short "$BENCH rtf-roundtrip docs5.rtf out.rtf" \
  -n short-read "$BENCH rtf-read docs5.rtf" \
  -n floor "$BENCH text-floor docs5.txt" \
  -n bullets "$BENCH rtf-roundtrip bullets.rtf out.rtf" \
  -n plain "$BENCH rtf-roundtrip plain.rtf out.rtf" \
  -n faces10000 "$BENCH rtf-roundtrip faces10000.rtf out.rtf" \
  -n faces20000 "$BENCH rtf-roundtrip faces20000.rtf out.rtf" >/dev/null 2>&1
declare -A t
while IFS=, read -r name _ _ _ _ _ fastest _; do t[$name]=$fastest; done < <(tail -n +2 ours.csv)
if command -v unrtf >/dev/null; then
  hyperfine -N --runs 1 --style none --export-csv peer.csv \
    -n 5mb "unrtf --html doc5.rtf" -n 10mb "unrtf --html doc10.rtf" >/dev/null 2>&1
  while IFS=, read -r name _ _ _ _ _ fastest _; do t[unrtf$name]=$fastest; done < <(tail -n +2 peer.csv)
fi
ratio() { echo "$1 / $2" | bc -l; }

for mb in 5 10; do
  if [ -n "${t[unrtf${mb}mb]:-}" ]; then
    printf '%2d MB: pelapad-bench rtf-roundtrip %.3fs, unrtf --html %.3fs, %.1fx faster\n' \
      "$mb" "${t[${mb}mb]}" "${t[unrtf${mb}mb]}" "$(ratio "${t[unrtf${mb}mb]}" "${t[${mb}mb]}")"
  else
    printf '%2d MB: pelapad-bench rtf-roundtrip %.3fs (unrtf not installed)\n' "$mb" "${t[${mb}mb]}"
  fi
done
printf '10 MB / 5 MB: %.2f (linear: at most 2.2)\n' "$(ratio "${t[10mb]}" "${t[5mb]}")"
printf ' 5 MB of short paragraphs (%d): rtf-roundtrip %.3fs, %.2fx the run-heavy 5 MB; rtf-read %.3fs, text-floor %.3fs, %.2fx the floor\n' \
  "$(grep -c 'par' docs5.rtf)" "${t[short]}" "$(ratio "${t[short]}" "${t[5mb]}")" "${t[short-read]}" "${t[floor]}" \
  "$(ratio "${t[short-read]}" "${t[floor]}")"
printf '40 000 paragraphs: bulleted %.3fs, without bullets %.3fs, %.2fx (at most 3)\n' \
  "${t[bullets]}" "${t[plain]}" "$(ratio "${t[bullets]}" "${t[plain]}")"
printf 'Faces used once: 10 000 %.3fs, 20 000 %.3fs, %.2fx (at most 2.5)\n' \
  "${t[faces10000]}" "${t[faces20000]}" "$(ratio "${t[faces20000]}" "${t[faces10000]}")"
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
read_peak=$(peak "$BENCH" rtf-roundtrip pictures.rtf out.rtf)
view_peak=$(peak "$BENCH" rtf-view pictures.rtf out.rtf)
printf '%d KB with 64 pictures of 1600 x 1600 shown at one inch: peak %d MB opened and saved, %d MB shown (%s)\n' \
  "$(( $(stat -c %s pictures.rtf) / 1024 ))" "$(( read_peak / 1024 ))" "$(( view_peak / 1024 ))" \
  "$("$BENCH" rtf-view pictures.rtf out.rtf)"
