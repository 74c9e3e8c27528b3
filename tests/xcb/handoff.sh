#!/usr/bin/env bash
# The second start on a real X display (xcb): a running copy that is stopped while a later start
# hands it a file survives the later start going away at any point, and opens the file once it
# runs again; a later start that gets no answer says that Pelapad is busy and ends with an error;
# later starts that wait on a copy that is killed leave one new copy that opens each of their files
# once.
# Usage: run-xcb.sh handoff.sh <pelapad executable>: on the X server and window manager that
# run-xcb.sh starts and waits for.
set -u

PELAPAD=$1
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no X display (run it under run-xcb.sh)"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is needed to see the windows"; exit 1; }

WORK=$(mktemp -d)
PIDS=()
cleanup() {
    for pid in "${PIDS[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    # What the copies said, for a failure seen only in a CI log.
    for log in "$WORK"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
    done
    exit 1
}
trap 'fail "ended from outside (SIGTERM)"' TERM

# until <seconds> <command...>: runs the command until it succeeds, at most that long.
until_true() {
    local end=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# A user of its own, past the first run, whose system meets the recommendations.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/.config XDG_DATA_HOME=$WORK/home/.local/share
export XDG_RUNTIME_DIR=$WORK/run QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME/Pelapad" "$HOME/.fonts" "$XDG_RUNTIME_DIR" "$WORK/docs"
chmod 700 "$XDG_RUNTIME_DIR"
touch "$HOME/.fonts/AKBN1.ttf" "$HOME/.fonts/AKBN1S.ttf"
printf '[Options]\r\nTyping=1\r\nShow%%20Tips%%20at%%20Startup=0\r\n' >"$XDG_CONFIG_HOME/Pelapad/Pelapad 1.0.ini"
for name in first one two three busy probe1 probe2 probe3; do
    printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 %s}' "$name" >"$WORK/docs/$name.rtf"
done

shows() { xdotool search --name "$1" >/dev/null 2>&1; }

"$PELAPAD" "$WORK/docs/first.rtf" >"$WORK/first.log" 2>&1 &
RUNNING=$!
PIDS+=("$RUNNING")
# Limits are generous: on a loaded machine a start alone may take many seconds.
until_true 120 shows "first.rtf" || fail "the first start shows no window"

# The message of a later start that got no answer.
busy_window() { xdotool search --all --pid "$1" --name "Pelapad 1.0" 2>/dev/null | head -n1; }
told() { [ -n "$(busy_window "$1")" ]; }

# Given up early, in the middle, and after the later start has told its user that the file opens
# once Pelapad is free. A file handed over is opened and written to the recent list; one given up
# before its start got to send it is not, so only the last run, whose start surely sent its file
# and made its promise, must have it opened.
RECENT=$XDG_DATA_HOME/Pelapad/recent.txt
remembered() { grep -qF "$WORK/docs/$1.rtf" "$RECENT" 2>/dev/null; }
runs=0
for case in "one 0.3" "two 3" "three told"; do
    set -- $case
    kill -STOP "$RUNNING"
    "$PELAPAD" "$WORK/docs/$1.rtf" >"$WORK/later-$1.log" 2>&1 &
    later=$!
    if [ "$2" = told ]; then
        until_true 120 told "$later" || fail "a later start to a stopped copy told its user nothing"
    else
        sleep "$2" # the point at which the later start is given up, not a wait
    fi
    kill -KILL "$later" 2>/dev/null
    wait "$later" 2>/dev/null
    kill -CONT "$RUNNING"
    # A later start that is answered shows that the running copy has dealt with what came before.
    runs=$((runs + 1))
    timeout 120 "$PELAPAD" "$WORK/docs/probe$runs.rtf" >"$WORK/probe$runs.log" 2>&1 ||
        fail "the running copy did not answer a later start after run $runs"
    until_true 60 remembered "probe$runs" || fail "probe$runs.rtf was not opened"
    kill -0 "$RUNNING" 2>/dev/null || fail "the running copy died after a later start was given up"
    if remembered "$1"; then
        echo "run $runs: later start given up ($2); the running copy lives and opened $1.rtf"
    elif [ "$2" = told ]; then
        fail "$1.rtf was not opened once the running copy was free"
    else
        echo "run $runs: later start given up after $2 s, before it sent its file; the running copy lives"
    fi
done

# No answer: the later start says so and ends with an error.
kill -STOP "$RUNNING"
started=$(date +%s.%N)
"$PELAPAD" "$WORK/docs/busy.rtf" >"$WORK/later-busy.log" 2>&1 &
later=$!
until_true 120 told "$later" || fail "a later start to a busy copy shows nothing"
shown=$(date +%s.%N)
echo "busy message after $(awk -v a="$started" -v b="$shown" 'BEGIN { printf "%.1f", b - a }') s"
xdotool windowactivate --sync "$(busy_window "$later")" key Return
gone() { ! kill -0 "$later" 2>/dev/null || [ "$(ps -o stat= -p "$later")" = Z ]; }
until_true 60 gone || fail "the busy message did not close"
wait "$later"
status=$?
[ "$status" -ne 0 ] || fail "a later start that got no answer ended with status 0"
echo "busy later start ended with status $status"
kill -CONT "$RUNNING"
until_true 60 remembered busy || fail "busy.rtf was not opened once the running copy was free"
kill -0 "$RUNNING" 2>/dev/null || fail "the running copy died"

# Later starts wait on a stopped copy, which is then killed: one of them runs in its place and the
# others hand their files to it.
COUNT=20
for i in $(seq 1 $COUNT); do
    printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0 wait%s}' "$i" >"$WORK/docs/wait$i.rtf"
done
kill -STOP "$RUNNING"
WAITING=()
for i in $(seq 1 $COUNT); do
    "$PELAPAD" "$WORK/docs/wait$i.rtf" >"$WORK/wait$i.log" 2>&1 &
    WAITING+=($!)
    PIDS+=($!)
done
# Every one of them has sent its file and waits for the answer (the copy's socket and its
# connections, as the system lists them).
queued() { [ "$(grep -c "$XDG_RUNTIME_DIR/" /proc/net/unix)" -gt "$COUNT" ]; }
until_true 120 queued || fail "the later starts did not reach the stopped copy"
kill -KILL "$RUNNING"
wait "$RUNNING" 2>/dev/null
running() {
    local n=0
    for pid in "${WAITING[@]}"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done
    echo "$n"
}
all_opened() {
    for i in $(seq 1 $COUNT); do remembered "wait$i" || return 1; done
}
until_true 120 all_opened || fail "not every file of the starts that waited was opened"
until_true 60 test "$(running)" -eq 1 || fail "$(running) copies run after the killed one"
for i in $(seq 1 $COUNT); do
    [ "$(grep -cF "$WORK/docs/wait$i.rtf" "$RECENT")" -eq 1 ] || fail "wait$i.rtf opened more than once"
done
echo "$COUNT later starts waiting on a killed copy: one copy runs and opened each file once"
echo "PASS"
