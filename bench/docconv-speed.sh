#!/usr/bin/env bash
# Times `pelapad-bench convert-document` in both directions against `rtf-roundtrip` on the same
# generated many-run documents of 5 and 10 MB, side by side. Best of RUNS (default 3).
# usage: bench/docconv-speed.sh [PELAPAD_BENCH] [RUNS]
set -euo pipefail
bench=${1:-build/pelapad-bench}
runs=${2:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms() { local s e; s=$(date +%s%N); "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - s) / 1000000)); }
best() { local b=999999 t; for _ in $(seq "$runs"); do t=$(ms "$@"); [ "$t" -lt "$b" ] && b=$t; done; echo "$b"; }

printf '%-6s %-38s %8s %7s\n' size command time ratio
for mb in 5 10; do
    in=$work/doc$mb.rtf
    "$bench" rtf-generate "$mb" "$in" 2>/dev/null
    base=$(best "$bench" rtf-roundtrip "$in" "$work/out.rtf")
    printf '%-6s %-38s %6dms %7s\n' "${mb}MB" "rtf-roundtrip" "$base" "1.00"
    for args in "apple DL-Manel" "apple MenduvakApple" "kandy dUderuVud"; do
        # shellcheck disable=SC2086
        t=$(best "$bench" convert-document $args "$in" "$work/out.rtf")
        printf '%-6s %-38s %6dms %7.2f\n' "${mb}MB" "convert-document $args" "$t" "$(echo "scale=3; $t / $base" | bc)"
    done
done
