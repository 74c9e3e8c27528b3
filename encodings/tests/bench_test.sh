#!/usr/bin/env bash
# The encodings subcommands of pelapad-bench: syntax, output form and exit status.
set -u
bench=$1
failures=0

hexdump() { od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

expect() { # name, expected, actual
    if [ "$2" != "$3" ]; then
        echo "FAIL $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

expect "convert kandy-apple" "78 92 0d 0a 78 09 92 0d 0a" "$(printf 'AB\nA\tB\r\n' | "$bench" convert kandy-apple | hexdump)"
expect "convert apple-kandy" "45 0d 0a 2f" "$(printf 'ta\r\naYS%%' | "$bench" convert apple-kandy | hexdump)"
expect "convert kandy-sls" "c1 d3 dc" "$(printf '/' | "$bench" convert kandy-sls | hexdump)"
expect "convert sls-kandy" "5c 0d 0a 30" "$(printf '\xc1\r\n\xca0' | "$bench" convert sls-kandy | hexdump)"
expect "convert kandy-dumlor" "6e 7e" "$(printf 'N' | "$bench" convert kandy-dumlor | hexdump)"
expect "convert dumlor-kandy" "5a 2d" "$(printf 'zW|' | "$bench" convert dumlor-kandy | hexdump)"
expect "font-text compose" "da 6f 64" "$(printf 'ksod' | "$bench" font-text compose MenduvakApple | hexdump)"
expect "font-text decompose" "6b 73" "$(printf '\xda' | "$bench" font-text decompose DL-Manel | hexdump)"
expect "console" "78 b6" "$(printf 'xoHd' | "$bench" console MenduvakApple | hexdump)"
expect "console first keys" "b5 64" "$(printf 'oHd' | "$bench" console MenduvakApple | hexdump)"
expect "tables kandy-apple" "224 2F>59 53 25" \
    "$("$bench" tables kandy-apple | wc -l) $("$bench" tables kandy-apple | sed -n 16p)"
expect "tables sls" "FF>AD D3 DC" "$("$bench" tables sls | tail -n 1)"
expect "tables dumlor" "20>20" "$("$bench" tables dumlor | head -n 1)"
expect "tables apple-ligature" "77 83>70 7A" \
    "$("$bench" tables apple-ligature | wc -l) $("$bench" tables apple-ligature | head -n 1)"
expect "tables apple-ligature-prepared" "AA>43 6F 71" "$("$bench" tables apple-ligature-prepared | head -n 1)"
expect "tables manel-ligature" "80 FE>50 41" \
    "$("$bench" tables manel-ligature | wc -l) $("$bench" tables manel-ligature | tail -n 1)"
expect "tables manel-ligature-prepared" "AC>4A 6F 48 64" "$("$bench" tables manel-ligature-prepared | head -n 1)"
expect "line ends" "0" "$("$bench" tables sls | tr -d '\n' | tr -cd '\r' | wc -c)"

for args in "convert" "convert sideways" "convert kandy-apple extra" "font-text compose" \
            "font-text merge DL-Manel" "console" "tables" "tables nothing"; do
    # shellcheck disable=SC2086
    err=$("$bench" $args </dev/null 2>&1 >/dev/null)
    status=$?
    expect "usage '$args'" "2 1" "$status $(printf '%s\n' "$err" | wc -l)"
done

# convert-document: Kandy runs become DL-Manel codes, a Verdana run stays; with the font tables
# only the faces of fonts1.db (from --program-folder) and the built-in Kandy faces convert.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
for args in "apple DL-Manel in.rtf" "sideways F in.rtf out.rtf" "apple F in.rtf out.rtf --program-folder"; do
    # shellcheck disable=SC2086
    err=$("$bench" convert-document $args 2>&1 >/dev/null)
    expect "usage 'convert-document $args'" "2 1" "$? $(printf '%s\n' "$err" | wc -l)"
done
printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}{\\f1 dUderuVud;}{\\f2 Mine;}}\\f0 D\\f1 1D\\f2\\b D}' >"$work/in.rtf"
mkdir "$work/folder"
printf 'Mine\r\n' >"$work/folder/fonts1.db"
runs() { "$bench" rtf-runs "$work/out.rtf" 2>/dev/null | cut -f2,6 | tr '\t\n' ':|'; }
"$bench" convert-document apple DL-Manel "$work/in.rtf" "$work/out.rtf" 2>/dev/null
expect "convert-document" "0 Verdana:44|DL-Manel:31 E2|DL-Manel:E2|" "$? $(runs)"
"$bench" convert-document apple DL-Manel --font-tables "$work/in.rtf" "$work/out.rtf" 2>/dev/null
expect "convert-document --font-tables" "Verdana:44|DL-Manel:31 E2|Mine:44|" "$(runs)"
"$bench" convert-document apple DL-Manel --font-tables --program-folder "$work/folder" "$work/in.rtf" "$work/out.rtf" 2>/dev/null
expect "convert-document --program-folder" "Verdana:44|DL-Manel:31 E2|DL-Manel:E2|" "$(runs)"

[ "$failures" -eq 0 ] && echo "all bench checks passed"
exit "$failures"
