#!/bin/sh
# Usage: include_probe.sh <c++ compiler> <include folders of an encodings/core target, joined
# by ":"> <those of a mainwindow/core target>
# A header of the main window's logic (standard headers only) compiles with the include folders
# of its own component and is not found with those of the encodings' logic.
compile() {
    folders=$1
    set --
    IFS=:
    for folder in $folders; do set -- "$@" "-I$folder"; done
    unset IFS
    echo '#include "mainwindow/core/toolwindows.h"' | "$compiler" -std=c++20 -fsyntax-only "$@" -x c++ - 2>&1
}
compiler=$1
compile "$3" || exit 1
if out=$(compile "$2"); then
    echo "mainwindow/core/toolwindows.h was found from the encodings' logic"
    exit 1
fi
case "$out" in
*toolwindows.h*) exit 0 ;;
*) echo "$out"; exit 1 ;;
esac
