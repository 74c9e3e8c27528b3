#!/usr/bin/env bash
# scripts/tidy's reuse of clean verdicts, over a small tree built with ninja and a fake clang-tidy
# that logs what it is asked to check. A verdict is reused only while the build's record of what a
# file includes is current and no .clang-tidy that applies to it has changed.
# Usage: tidy_reuse.sh SOURCE_DIR CXX_COMPILER
set -euo pipefail
tidy="$1/scripts/tidy"
cxx="$2"
# The real path: scripts/tidy tells its own files by the folder it runs in.
tree=$(cd "$(mktemp -d)" && pwd -P)
# A second checkout, whose path sorts after the system's headers where the first sorts before.
clone=$(cd "$(mktemp -d -p /var/tmp)" && pwd -P)
trap 'rm -rf "$tree" "$clone"' EXIT
cd "$tree"
mkdir -p bin sub build
export XDG_CACHE_HOME="$tree/cache" PATH="$tree/bin:$PATH" TIDY_LOG="$tree/checked"
cat >bin/clang-tidy <<'FAKE'
#!/bin/sh
[ "$1" = --version ] && { echo "fake clang-tidy 1"; exit 0; }
for last; do :; done
echo "${last#"$PWD"/}" >>"$TIDY_LOG"
FAKE
chmod +x bin/clang-tidy

printf 'Checks: "-*,bugprone-*"\n' >.clang-tidy
printf '#pragma once\nint a();\n' >a.h
printf '#include "a.h"\n#include <cstddef>\nint a() { return 1; }\n' >a.cpp
printf 'int b() { return 2; }\n' >b.cpp
printf 'int c() { return 3; }\n' >sub/c.cpp
# The build files of the checkout in the current folder.
build_files() {
  local tree=$PWD
  cat >build/build.ninja <<NINJA
rule cxx
  command = $cxx -I$tree -MD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
build a.o: cxx $tree/a.cpp
build b.o: cxx $tree/b.cpp
build c.o: cxx $tree/sub/c.cpp
NINJA
  {
    echo "["
    local sep=
    for f in a:a.cpp b:b.cpp c:sub/c.cpp; do
      printf '%s{"directory": "%s", "file": "%s", "command": "%s -I%s -c %s -o %s.o"}\n' \
        "$sep" "$tree/build" "$tree/${f#*:}" "$cxx" "$tree" "$tree/${f#*:}" "${f%%:*}"
      sep=,
    done
    echo "]"
  } >build/compile_commands.json
}
build_files

failures=0
# lint WHAT EXPECTED: one run of scripts/tidy checks exactly the files EXPECTED (sorted, spaces).
lint() {
  : >"$TIDY_LOG"
  "$tidy" build build/tidy.log >/dev/null
  local checked
  checked=$(sort "$TIDY_LOG" | xargs)
  if [ "$checked" != "$2" ]; then
    echo "FAIL: $1: checked [$checked], expected [$2]"
    failures=$((failures + 1))
  fi
}
build() { ninja -C build >/dev/null; }

build
lint "first run" "a.cpp b.cpp sub/c.cpp"
lint "nothing changed" ""

# An include added after the build: the build's record does not name the new header yet.
printf '#pragma once\nint n();\n' >n.h
printf '#include "n.h"\nint b() { return 2; }\n' >b.cpp
lint "include added, not built" "b.cpp"
printf '#pragma once\nint n(int);\n' >n.h
lint "new header edited, not built" "b.cpp"
build
lint "include added, built" "b.cpp"
lint "built, nothing changed since" ""
printf '#pragma once\nint n(long);\n' >n.h
lint "recorded header edited" "b.cpp"
build
lint "recorded header edited, built" "b.cpp"

# A folder's own configuration applies to the files in and below it.
printf 'InheritParentConfig: true\nChecks: "-bugprone-sizeof-expression"\n' >sub/.clang-tidy
lint "folder config added" "sub/c.cpp"
lint "folder config unchanged" ""
printf 'InheritParentConfig: true\nChecks: "-bugprone-branch-clone"\n' >sub/.clang-tidy
lint "folder config changed" "sub/c.cpp"
printf 'Checks: "-*,clang-analyzer-core.*"\n' >.clang-tidy
lint "root config changed" "a.cpp b.cpp sub/c.cpp"

# The same sources in another folder, built there, take the verdicts kept for the first.
cp -a a.h a.cpp b.cpp n.h sub .clang-tidy "$clone"
cd "$clone"
mkdir build
build_files
build
lint "clone in another folder" ""

[ "$failures" -eq 0 ]
