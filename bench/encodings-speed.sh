#!/usr/bin/env bash
# Times `pelapad-bench convert` in every direction against iconv CP1252 -> UTF-8 over the same
# input, side by side: a generated Kandy text of SIZE_MB (default 20), and the same text in the
# other encodings for the directions that read them. Best of RUNS (default 5).
# usage: bench/encodings-speed.sh [PELAPAD_BENCH] [SIZE_MB] [RUNS]
set -euo pipefail
bench=${1:-build/pelapad-bench}
size_mb=${2:-20}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Kandy codes 0x20-0xFF in lines of 64 with CR LF, without the five codes iconv's CP1252 lacks.
# (head ends the pipe early on purpose.)
(set +o pipefail
 head -c $((size_mb * 1024 * 1024 * 2)) /dev/urandom \
    | LC_ALL=C tr -d '\000-\037\201\215\217\220\235' \
    | head -c $((size_mb * 1024 * 1024)) | LC_ALL=C fold -b -w 64 | LC_ALL=C sed 's/$/\r/' >"$work/kandy")
for enc in apple sls dumlor; do
    "$bench" convert "kandy-$enc" <"$work/kandy" >"$work/$enc"
done

ms() { local s e; s=$(date +%s%N); "$@" >/dev/null; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
best() { local b=999999 t; for _ in $(seq "$runs"); do t=$(ms "$@"); [ "$t" -lt "$b" ] && b=$t; done; echo "$b"; }

printf '%-13s %10s %8s %8s %6s\n' direction bytes bench iconv ratio
for d in kandy-apple apple-kandy kandy-sls sls-kandy kandy-dumlor dumlor-kandy; do
    in=$work/${d%%-*}
    ours=$(best sh -c "\"$bench\" convert $d <\"$in\"")
    # -c: the Apple and SLS texts hold codes CP1252 leaves unassigned; iconv skips them.
    peer=$(best sh -c "iconv -c -f CP1252 -t UTF-8 <\"$in\"")
    printf '%-13s %10d %6dms %6dms %6.2f\n' "$d" "$(stat -c %s "$in")" "$ours" "$peer" \
        "$(echo "scale=3; $ours / $peer" | bc)"
done
