#!/bin/sh
# print-pdf prints the pages that preview-pages lays out: as many, each of the page that prints
# without a printer or Page Setup (12240 x 15240 twips, 612 x 762 points).
# usage: print_pdf_matches_preview.sh PELAPAD-BENCH IN.rtf
set -eu
bench=$1
in=$2
fail() {
    echo "$*" >&2
    exit 1
}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
pages=$("$bench" preview-pages "$in" | sed -n 's/.*, \([0-9][0-9]*\) pages$/\1/p')
[ -n "$pages" ] || fail "preview-pages gave no page count"
printed=$("$bench" print-pdf "$in" "$dir/out.pdf")
[ "$printed" = "$pages pages of 12240 x 15240 twips" ] || fail "preview: $pages pages; print-pdf: $printed"
count=$(grep -a -c '^/Type /Page$' "$dir/out.pdf" || true)
[ "$count" = "$pages" ] || fail "preview: $pages pages; PDF: $count"
boxes=$(grep -a '^/MediaBox' "$dir/out.pdf" | sort -u)
[ "$boxes" = "/MediaBox [0 0 612.000000 762.000000]" ] || fail "PDF pages: $boxes"
