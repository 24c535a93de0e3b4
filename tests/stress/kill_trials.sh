#!/usr/bin/env bash
# Kills every writer of the program with SIGKILL in the middle of its work,
# many times, and checks that no temporary file of ours outlives one more
# normal run, and that every file written is whole. Run by hand, not by CI
# (it takes several minutes):
#
#   tests/stress/kill_trials.sh <build folder> [trials per writer, default 200]
#
# The writers: `kelmora --setup` on a new account; the settings dialog's
# border and playlist and the main window's close (through
# kelmora-write-loop, which repeats the very calls the windows make, so that
# a kill lands inside a write far more often than a click could aim); and
# `kelmora-cli page --pdf/--png` and `board --svg/--png`. Each trial starts
# the writer, kills it after a random pause within its own running time, and
# waits for it. Then the same writer runs once more normally; after that run
# no ".kelmora-temp.*" file may be left. A last check leaves a writer's files
# behind and starts the window (offscreen): they go after its first paint.
set -euo pipefail

build=$(cd "${1:?usage: tests/stress/kill_trials.sh <build folder> [trials]}" && pwd)
trials=${2:-200}
bin=$build/bin
work=$(mktemp -d /tmp/kelmora-kill-trials.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home
unset KELMORA_REGISTRY XDG_CONFIG_HOME XDG_DATA_HOME KELMORA_HOME
export QT_QPA_PLATFORM=offscreen KELMORA_TODAY=2026-12-12 XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$work/out"
mkdir -m 700 "$XDG_RUNTIME_DIR"
store=$HOME/.config/kelmora/registry.reg
birth=(--name 张三 --solar 1975-8-23 --hour 5 --male)

temporaries() { find "$@" -maxdepth 1 -name '.kelmora-temp.*' 2>/dev/null | wc -l; }
temporary_names() { find "$1" -maxdepth 1 -name '.kelmora-temp.*' 2>/dev/null | sort; }

# Milliseconds one normal run of "$@" takes (at least 20).
duration_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  local ms=$(((end - start) / 1000000))
  echo $((ms < 20 ? 20 : ms))
}

# kill_runs FOLDER BEFORE_EACH SPAN COMMAND...: the trials of one writer,
# each killed within SPAN milliseconds (or the span of one normal run, for
# SPAN "run"); prints how many of them left a temporary file in FOLDER.
kill_runs() {
  local folder=$1 before=$2 span=$3
  shift 3
  local left=0 pid names
  [ "$span" = run ] && span=$(duration_ms "$@")
  for ((i = 0; i < trials; i++)); do
    $before
    names=$(temporary_names "$folder")
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v r="$RANDOM" -v s="$span" 'BEGIN { printf "%.4f", r / 32767 * s * 1.2 / 1000 }')"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # A new name after the kill: this writer's, left behind.
    if [ -n "$(comm -13 <(echo "$names") <(temporary_names "$folder"))" ]; then
      left=$((left + 1))
    fi
  done
  echo "$left"
}

fresh_account() { rm -rf "$HOME/.config" "$HOME/.local"; }
nothing() { :; }

store_is_whole() { "$bin/kelmora" --setup >/dev/null && grep -q '^"Border"=' "$store"; }
pdf_is_whole() { pdfinfo "$work/out/page.pdf" >/dev/null 2>&1; }
png_is_whole() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]; }
svg_is_whole() { tail -c 20 "$work/out/board.svg" | grep -q '</svg>'; }
playlist_is_whole() { grep -q '^/music/track0.mid' "$HOME/.local/share/kelmora/Music.set"; }

failed=0
report() { # NAME LEFT FOLDER CHECK...
  local name=$1 left=$2 folder=$3
  shift 3
  local after whole=yes
  after=$(temporaries "$folder")
  "$@" || whole=NO
  printf '%-14s %4d trials  %4d left a temporary file  %d after one more run  files whole: %s\n' \
    "$name" "$trials" "$left" "$after" "$whole"
  if [ "$after" -ne 0 ] || [ "$whole" != yes ]; then failed=1; fi
}

settings=$HOME/.config/kelmora
userdata=$HOME/.local/share/kelmora

left=$(kill_runs "$settings" fresh_account run "$bin/kelmora" --setup)
"$bin/kelmora" --setup >/dev/null
report "setup" "$left" "$settings" store_is_whole

for kind in border playlist close; do
  folder=$settings
  [ "$kind" = playlist ] && folder=$userdata
  left=$(kill_runs "$folder" nothing 100 "$build/bin/kelmora-write-loop" "$kind" "$store")
  "$build/bin/kelmora-write-loop" "$kind" "$store" --once
  check=store_is_whole
  [ "$kind" = playlist ] && check=playlist_is_whole
  report "$kind" "$left" "$folder" "$check"
done

for output in "page --pdf page.pdf" "page --png page.png" "board --svg board.svg" \
  "board --png board.png"; do
  read -r command flag file <<<"$output"
  file=$work/out/$file
  left=$(kill_runs "$work/out" nothing run "$bin/kelmora-cli" "$command" "${birth[@]}" "$flag" "$file")
  "$bin/kelmora-cli" "$command" "${birth[@]}" "$flag" "$file"
  case $flag in
    --pdf) check=(pdf_is_whole) ;;
    --png) check=(png_is_whole "$file") ;;
    --svg) check=(svg_is_whole) ;;
  esac
  report "$command $flag" "$left" "$work/out" "${check[@]}"
done

# The window's start: leftovers in both user folders go after its first paint.
saved_trials=$trials
trials=10
for _ in $(seq 20); do
  [ "$(temporaries "$settings")" -eq 0 ] &&
    kill_runs "$settings" nothing 100 "$build/bin/kelmora-write-loop" border "$store" >/dev/null
  [ "$(temporaries "$userdata")" -eq 0 ] &&
    kill_runs "$userdata" nothing 100 "$build/bin/kelmora-write-loop" playlist "$store" >/dev/null
done
trials=$saved_trials
before=$(($(temporaries "$settings") + $(temporaries "$userdata")))
"$bin/kelmora" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 50); do
  [ $(($(temporaries "$settings") + $(temporaries "$userdata"))) -eq 0 ] && break
  sleep 0.1
done
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
after=$(($(temporaries "$settings") + $(temporaries "$userdata")))
printf '%-14s %4d temporary files left by killed writers, %d after the window started\n' \
  "window start" "$before" "$after"
[ "$after" -eq 0 ] || failed=1

[ "$failed" -eq 0 ] && echo "kill trials: all writers clean" || echo "kill trials: FAILED"
exit "$failed"
