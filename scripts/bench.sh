#!/usr/bin/env bash
# The benchmark: one table of the game's figures, each beside a bare Qt window
# measured in the same run (start-up, memory, idle cost, step timer) or beside
# its goal (the headless turn cycle). Not part of the tests; takes about half
# an hour. Needs Xvfb, xdotool, ImageMagick, gnome-mines and aisleriot
# (installed with apt-get when missing, as root).
#
#   scripts/bench.sh [RUNS]     RUNS start-ups of each program (default 7)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
build=build
game_dir=$build/game

# Xvfb for the windows; xdotool and ImageMagick's import to watch other
# programs' windows from outside; two desktop games from Debian to set the
# game's start-up beside.
needed=()
command -v Xvfb >/dev/null || needed+=(xvfb)
command -v xdotool >/dev/null || needed+=(xdotool)
command -v import >/dev/null || needed+=(imagemagick)
[ -x /usr/games/gnome-mines ] || needed+=(gnome-mines)
[ -x /usr/games/sol ] || needed+=(aisleriot)
if [ ${#needed[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${needed[@]}" >/dev/null
  else
    echo "please install: apt-get install ${needed[*]}" >&2; exit 1
  fi
fi

[ -f $build/CMakeCache.txt ] || cmake -S . -B $build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build $build -j2 --target varkonda varkonda_art shipped_table bare_window table_opening \
  -- --no-print-directory >/dev/null
bare=$(realpath $build/bench/bare_window)
table_opening=$(realpath $build/bench/table_opening)
# The machine-played games give the headless figures, where they are built.
autoplay=
if cmake --build $build -j2 --target varkonda_autoplay_cmd -- --no-print-directory >/dev/null 2>&1; then
  autoplay=$(realpath $build/autoplay/varkonda_autoplay)
fi

export DISPLAY=:$(( 600 + RANDOM % 300 ))
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; kill $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
sleep 1
# A game started from the build tree keeps its table and saves beside
# itself: a scratch copy of the whole game folder keeps the real one out of
# the measurements (and the one-copy-per-folder lock out of the way).
work=$(mktemp -d)
cp -r $game_dir/. "$work/"
game=$work/varkonda
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; kill $xvfb 2>/dev/null; rm -rf "$work"; wait 2>/dev/null' EXIT

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
field() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p"; }

# --- start-up: mapped window, first picture, peak memory
probe_startup() { # program [argument]
  VARKONDA_PROBE=startup VARKONDA_PROBE_T0=$(date +%s%N) "$@" 2>/dev/null | grep '^probe startup'
}
: >"$work/g.txt"; : >"$work/b.txt"; : >"$work/t.txt"
for _ in $(seq "$runs"); do
  (cd "$work" && probe_startup "$game") >>"$work/g.txt"
  probe_startup "$bare" >>"$work/b.txt"
  probe_startup "$bare" --text >>"$work/t.txt"
done
g_map=$(field mapped_ms <"$work/g.txt" | median); b_map=$(field mapped_ms <"$work/b.txt" | median)
g_paint=$(field painted_ms <"$work/g.txt" | median); b_paint=$(field painted_ms <"$work/b.txt" | median)
g_mem=$(field vmhwm_kb <"$work/g.txt" | median); b_mem=$(field vmhwm_kb <"$work/b.txt" | median)
# The bare window with a menu bar, a label, two buttons and a line of serif
# text: what any window with words and controls costs in Qt.
t_map=$(field mapped_ms <"$work/t.txt" | median); t_paint=$(field painted_ms <"$work/t.txt" | median)
t_mem=$(field vmhwm_kb <"$work/t.txt" | median)

# --- the same three figures for the game and two desktop games of Debian,
# all watched the same way from outside: the window is mapped when xdotool
# first finds it visible, its first picture is there when the window holds
# more than one colour (polled with import, a few ms a look), the peak
# memory is read 2 s after. Coarser than the probe above, but fair to all.
watch_startup() { # program [arguments]: "mapped_ms=.. painted_ms=.. vmhwm_kb=.."
  local t0 pid wid="" colours deadline t_map t_paint hwm
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 & pid=$!
  deadline=$(( t0 + 20000000000 ))
  while [ -z "$wid" ] && [ "$(date +%s%N)" -lt $deadline ]; do
    wid=$(xdotool search --onlyvisible --pid $pid 2>/dev/null | head -1 || true)
  done
  t_map=$(date +%s%N)
  colours=0
  while [ -n "$wid" ] && [ "${colours:-0}" -le 1 ] && [ "$(date +%s%N)" -lt $deadline ]; do
    colours=$(import -window "$wid" -format %k info: 2>/dev/null || echo 0)
  done
  t_paint=$(date +%s%N)
  sleep 2
  hwm=$(awk '/VmHWM/ {print $2}' /proc/$pid/status 2>/dev/null || echo -)
  kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
  echo "mapped_ms=$(( (t_map - t0) / 1000000 )) painted_ms=$(( (t_paint - t0) / 1000000 )) vmhwm_kb=$hwm"
}
# The desktop games keep their settings in a scratch home.
others_home=$work/home
mkdir -p "$others_home"
: >"$work/wg.txt"; : >"$work/wm.txt"; : >"$work/ws.txt"
for _ in $(seq 3); do
  (cd "$work" && watch_startup "$game") >>"$work/wg.txt"
  HOME=$others_home XDG_CONFIG_HOME=$others_home watch_startup /usr/games/gnome-mines >>"$work/wm.txt"
  HOME=$others_home XDG_CONFIG_HOME=$others_home watch_startup /usr/games/sol >>"$work/ws.txt"
done
for f in wg wm ws; do
  for k in mapped_ms painted_ms vmhwm_kb; do
    eval "${f}_${k}=\$(field $k <\"\$work/$f.txt\" | median)"
  done
done

# --- one roll of the dice: the pixels the board repaints from the roll
# request until the token has landed (the dice's ticks and the walk's steps)
: >"$work/roll.txt"
for _ in $(seq 5); do
  (cd "$work" && VARKONDA_PROBE=roll "$game" 2>/dev/null | grep '^probe roll') >>"$work/roll.txt" || true
done
roll_pixels=$(field pixels <"$work/roll.txt" | median)
roll_paints=$(field paints <"$work/roll.txt" | median)
board_pixels=$(sed -n "s/.*board=\([0-9]*\).*/\1/p" <"$work/roll.txt" | head -1)

# --- Space to the screen: ten presses sent from outside with xdotool (the
# real X path: the server stamps the key, the program reads it), each when the
# program asks for it, the previous roll settled; timed from the key's stamp
# to the end of the first paint that shows the dice changed. The game's first
# press is the first roll of its game; the bare window repaints a dice-sized
# patch. Three runs each: the median of the first presses and of the runs'
# medians, the worst of all.
probe_keys() { # window title, program [argument]: the "probe keys" line
  local title=$1 fifo=$work/keys.fifo pid line wid=""
  shift
  rm -f "$fifo"; mkfifo "$fifo"
  VARKONDA_PROBE=keys "$@" >"$fifo" 2>/dev/null & pid=$!
  exec 3<"$fifo"
  while read -r -t 60 line <&3; do
    case $line in
      "probe keys ready"*)
        [ -n "$wid" ] || wid=$(xdotool search --onlyvisible --pid $pid --name "$title" 2>/dev/null | head -1)
        # Two calls: chained after a window, xdotool would send the key to
        # it as a synthetic event instead of through the server's input.
        xdotool windowfocus --sync "$wid" 2>/dev/null || true
        xdotool key space 2>/dev/null || true ;;
      "probe keys "*) echo "$line"; break ;;
    esac
  done
  exec 3<&-
  kill $pid 2>/dev/null || true; wait $pid 2>/dev/null || true
  rm -f "$fifo"
}
: >"$work/kg.txt"; : >"$work/kb.txt"
for _ in $(seq 3); do
  (cd "$work" && probe_keys VARKONDA "$game") >>"$work/kg.txt"
  probe_keys bare "$bare" --keys >>"$work/kb.txt"
done
keys_row() { # file: "first / median / worst"
  echo "$(field first_ms <"$1" | median) / $(field median_ms <"$1" | median) /" \
    "$(field worst_ms <"$1" | sort -g | tail -1)"
}
g_keys=$(keys_row "$work/kg.txt"); b_keys=$(keys_row "$work/kb.txt")
g_keys_worst=$(field worst_ms <"$work/kg.txt" | sort -g | tail -1)
keys_from=$(sed -n 's/.*from=\([a-z]*\).*/\1/p' "$work/kg.txt" "$work/kb.txt" | sort -u | paste -sd, -)

# --- idle for 30 s: CPU time and wake-ups of every thread, watched from outside.
# Threads come and go (Qt's pool lets an idle worker go after 30 s), so each
# thread is followed by its id, sampled every second, and a thread that has
# left keeps what it had used by its last sample.
sample() { # pid: "tid cpu_ns switches" for every thread alive now
  local t
  for t in /proc/"$1"/task/*; do
    [ -r "$t/schedstat" ] || continue
    echo "${t##*/} $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0) $(awk '/ctxt_switches/ {s+=$2} END {print s+0}' "$t/status" 2>/dev/null)"
  done
}
(cd "$work" && VARKONDA_PROBE=idle-game exec "$game") >/dev/null 2>&1 & p_blink=$!; pids+=($p_blink)
# The copy with no game gets a game folder of its own: one folder admits one
# running copy.
work2=$work/second
mkdir -p "$work2" && cp -r $game_dir/. "$work2/"
(cd "$work2" && VARKONDA_PROBE=idle exec "$work2/varkonda") >/dev/null 2>&1 & p_nogame=$!; pids+=($p_nogame)
"$bare" >/dev/null 2>&1 & p_bare=$!; pids+=($p_bare)
# The least a blinking token costs in Qt: the bare window repainting a
# token-sized patch five times a second.
"$bare" --blink >/dev/null 2>&1 & p_blinker=$!; pids+=($p_blinker)
sleep 5
for p in $p_blink $p_nogame $p_bare $p_blinker; do : >"$work/samples.$p"; done
for second in $(seq 0 30); do
  for p in $p_blink $p_nogame $p_bare $p_blinker; do sample $p | sed "s/^/$second /" >>"$work/samples.$p"; done
  [ "$second" = 30 ] || sleep 1
done
declare -A cpu wake
for p in $p_blink $p_nogame $p_bare $p_blinker; do
  kill -0 "$p" 2>/dev/null || echo "warning: process $p left before the end of the idle measurement" >&2
  # Per thread: last sample minus first; a thread born during the 30 s
  # counts from zero.
  read -r cpu[$p] wake[$p] < <(awk '
    { if (!($2 in c0)) { c0[$2] = ($1 == 0 ? $3 : 0); s0[$2] = ($1 == 0 ? $4 : 0) } c1[$2] = $3; s1[$2] = $4 }
    END { for (t in c1) { c += c1[t] - c0[t]; s += s1[t] - s0[t] }
          printf "%.3f %.1f\n", c / 30e9 * 100, s / 30 }' "$work/samples.$p")
done
kill $p_blink $p_nogame $p_bare $p_blinker 2>/dev/null || true
wait $p_blink $p_nogame $p_bare $p_blinker 2>/dev/null || true

# --- the blink's CPU time, each program alone in turn: the game, the bare
# blinker, the bare blinker that copies a picture of its patch as the game
# copies its token's place (`--blink --picture`), the bare blinker that paints
# each change at once as the game paints its blink (`--blink --now`), and the
# bare window with text and controls blinking (`--text --blink`). A blink costs a few hundred us,
# nearly all of it memory found cold: side by side, a program whose blink
# falls just after another's finds Qt's code still warm from it, and two bare
# windows started together blink in step while the game, whose timer starts
# later, does not; that made the game 1.4-1.7 x the bare blinker on one core
# where alone it was 1.07 x. So each runs alone, the order turned every round,
# with an X server of its own on one core (a wake-up across cores costs as
# much as the blink and lands by chance); the rounds are pooled.
blink_rounds=${BLINK_ROUNDS:-16}
blink_seconds=${BLINK_SECONDS:-15}
cpu_ns() { # pid: CPU time of every thread alive now, in ns
  local t s=0
  for t in /proc/"$1"/task/*; do s=$((s + $(cut -d' ' -f1 "$t/schedstat" 2>/dev/null || echo 0))); done
  echo $s
}
core=$(( $(nproc) - 1 ))
blink_display=:$(( 300 + RANDOM % 200 ))
taskset -c $core Xvfb "$blink_display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & blink_xvfb=$!
pids+=($blink_xvfb)
sleep 1
blinkers=(game bare picture now text)
declare -A bare_blinks=([bare]="--blink" [picture]="--blink --picture" [now]="--blink --now" [text]="--text --blink")
on_the_core() { DISPLAY=$blink_display exec taskset -c $core "$@" >/dev/null 2>&1; }
declare -A blink_cpu
game_ratios=
for round in $(seq "$blink_rounds"); do
  declare -A this_round=()
  for k in "${!blinkers[@]}"; do
    kind=${blinkers[$(( (k + round) % ${#blinkers[@]} ))]}
    if [ "$kind" = game ]; then
      (cd "$work" && VARKONDA_PROBE=idle-game on_the_core "$game") & q=$!
    else
      # shellcheck disable=SC2086 # the options are words
      (on_the_core "$bare" ${bare_blinks[$kind]}) & q=$!
    fi
    pids+=($q)
    sleep 3 # started, the first picture drawn
    c0=$(cpu_ns $q)
    sleep "$blink_seconds"
    c1=$(cpu_ns $q)
    kill -0 $q 2>/dev/null || echo "warning: the $kind blinker left before the end of its round" >&2
    kill $q 2>/dev/null || true
    wait $q 2>/dev/null || true
    this_round[$kind]=$((c1 - c0))
    blink_cpu[$kind]=$(( ${blink_cpu[$kind]:-0} + c1 - c0 ))
  done
  game_ratios+="$(awk -v a=${this_round[game]} -v b=${this_round[bare]} 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}') "
  sleep 1
done
kill $blink_xvfb 2>/dev/null || true
game_range=$(printf '%s\n' $game_ratios | sort -n | sed -n '1p;$p' | paste -sd- -)
blink_ms() { awk -v a="${blink_cpu[$1]}" 'BEGIN {printf "%.1f", a / 1e6}'; }

# --- the step timer at its fastest (1 ms), two seconds of ticks
g_steps=$(cd "$work" && VARKONDA_PROBE=steps "$game" 2>/dev/null | grep '^probe steps')
b_steps=$(VARKONDA_PROBE=steps "$bare" 2>/dev/null | grep '^probe steps')

# --- headless: whole games through the real turn cycle, rules and table,
# on the disk and, as the baseline, the same seeds with every file in memory
# (no stamp, no system call); CPU time on both sides. The machine's speed
# drifts by half from one minute to the next on a shared host, so the four
# kinds take turns, HEADLESS_ROUNDS times. What another tenant does can only
# slow a round down, so each figure is its best round (the way timeit reads
# its repeats), with the median and the range of the rounds beside it.
headless_rounds=${HEADLESS_ROUNDS:-5}
declare -A headless
if [ -n "$autoplay" ]; then
  declare -A hl_runs
  for round in $(seq "$headless_rounds"); do
    for players in lean full; do
      for files in disk memory; do
        out=$("$autoplay" --no-checks $([ $players = lean ] && echo --lean) \
                $([ $files = memory ] && echo --files-in-memory) \
                --games 200 --seed 1 --program-dir "$work" | tail -2)
        for f in rolls turns play_rolls play_turns ms; do
          case $f in
            ms) key=cpu_ms_per_game ;;
            play_*) key=${f#play_}_per_play_cpu_s ;;
            *) key=${f}_per_cpu_s ;;
          esac
          hl_runs[$players,$files,$f]+="$(echo "$out" | field $key) "
        done
      done
    done
  done
  for k in "${!hl_runs[@]}"; do
    sorted=$(printf '%s\n' ${hl_runs[$k]} | sort -g)
    # a rate's best round is its highest, a time's its lowest
    headless[$k]=$(echo "$sorted" | if [[ $k == *,ms ]]; then head -1; else tail -1; fi)
    headless[$k,range]="$(echo "$sorted" | median) ($(echo "$sorted" | sed -n '1p;$p' | paste -sd- -))"
  done
fi
floor=$("$table_opening" "$work/SaveTab.dat" 200000)
opening_us=$(echo "$floor" | field ' us')
stat_us=$(echo "$floor" | field stat_us)
syscall_us=$(echo "$floor" | field syscall_us)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.2f x" : "-"), a/b}'; }
row() { printf '| %-44s | %14s | %14s | %-28s |\n' "$@"; }
echo
row "Figure" "Game" "Baseline" "Ratio / goal"
row "--------------------------------------------" "--------------" "--------------" "----------------------------"
row "Start-up to the mapped window (ms)" "$g_map" "$b_map" "$(ratio "$g_map" "$b_map") (goal <= 1.05 x)"
row "Start-up to the first drawn picture (ms)" "$g_paint" "$b_paint" "$(ratio "$g_paint" "$b_paint") (goal <= 1.10 x)"
row "Peak memory, VmHWM (kB)" "$g_mem" "$b_mem" "$(ratio "$g_mem" "$b_mem") (goal <= 1.10 x)"
row "  the same three, bare window with text (ms, ms, kB)" "" "$t_map, $t_paint, $t_mem" \
  "$(ratio "$g_map" "$t_map"), $(ratio "$g_paint" "$t_paint"), $(ratio "$g_mem" "$t_mem")"
row "Idle CPU, 30 s, token blinking (% of a core)" "${cpu[$p_blink]}" "${cpu[$p_bare]}" "goal <= bare + 0.1"
row "Idle CPU, 30 s, token blinking, beside a bare blinker" "${cpu[$p_blink]}" "${cpu[$p_blinker]}" \
  "$(ratio "${cpu[$p_blink]}" "${cpu[$p_blinker]}") (side by side: see alone)"
row "Idle CPU, 30 s, no game (% of a core)" "${cpu[$p_nogame]}" "${cpu[$p_bare]}" "goal <= bare + 0.1"
row "Wake-ups a second, token blinking" "${wake[$p_blink]}" "${wake[$p_bare]}" "blink 200 ms: 5 a second"
row "Blink alone, $blink_rounds rounds of ${blink_seconds} s pooled (CPU ms)" "$(blink_ms game)" "$(blink_ms bare)" \
  "$(ratio ${blink_cpu[game]} ${blink_cpu[bare]}) (goal <= 1.05 x; rounds $game_range)"
row "  the bare blinker copying a picture" "" "$(blink_ms picture)" \
  "game $(ratio ${blink_cpu[game]} ${blink_cpu[picture]}) of it; it $(ratio ${blink_cpu[picture]} ${blink_cpu[bare]}) of bare"
row "  the bare blinker painting at once" "" "$(blink_ms now)" \
  "game $(ratio ${blink_cpu[game]} ${blink_cpu[now]}) of it; it $(ratio ${blink_cpu[now]} ${blink_cpu[bare]}) of bare"
row "  the bare window with text blinking" "" "$(blink_ms text)" \
  "game $(ratio ${blink_cpu[game]} ${blink_cpu[text]}) of it; it $(ratio ${blink_cpu[text]} ${blink_cpu[bare]}) of bare"
row "Wake-ups a second, token blinking, beside a bare blinker" "${wake[$p_blink]}" "${wake[$p_blinker]}" \
  "$(ratio "${wake[$p_blink]}" "${wake[$p_blinker]}")"
row "Wake-ups a second, no game" "${wake[$p_nogame]}" "${wake[$p_bare]}" "goal: no more than bare"
row "Step timer at 1 ms: median lateness (ms)" "$(echo "$g_steps" | field median_late_ms)" \
  "$(echo "$b_steps" | field median_late_ms)" ""
row "Step timer at 1 ms: worst lateness (ms)" "$(echo "$g_steps" | field worst_late_ms)" \
  "$(echo "$b_steps" | field worst_late_ms)" ""
row "Pixels repainted in one roll (paints)" "$roll_pixels ($roll_paints)" "$board_pixels" \
  "$(ratio "$roll_pixels" "$board_pixels") of one whole board"
row "Space to the first change of the dice (ms)" "$g_keys" "$b_keys" \
  "first / median / worst, goal <= 20: $(awk -v w="${g_keys_worst:-999}" 'BEGIN {print (w <= 20 ? "met" : "not met")}')"
row "  timed from the key's" "${keys_from:-none}" "" "stamp: X server; filter: its arrival"
hl() { echo "${headless[$1,$2,$3]:--}"; }
for players in lean full; do
  goal=$([ $players = lean ] && echo 250000 || echo 200000)
  row "Headless rolls a CPU second in play, $players" "$(hl $players disk play_rolls)" "$(hl $players memory play_rolls)" \
    "$(ratio "$(hl $players disk play_rolls)" "$(hl $players memory play_rolls)") (goal >= $goal)"
  row "  median (range) of its $headless_rounds rounds" "$(hl $players disk play_rolls,range)" \
    "$(hl $players memory play_rolls,range)" ""
  row "Headless turns a CPU second in play, $players" "$(hl $players disk play_turns)" "$(hl $players memory play_turns)" \
    "$(ratio "$(hl $players disk play_turns)" "$(hl $players memory play_turns)")"
  row "  rolls a CPU second with each game's set-up" "$(hl $players disk rolls)" "$(hl $players memory rolls)" \
    "$(ratio "$(hl $players disk rolls)" "$(hl $players memory rolls)")"
  row "  median (range) of its $headless_rounds rounds" "$(hl $players disk rolls,range)" "$(hl $players memory rolls,range)" ""
  row "A whole machine-played game, $players (CPU ms)" "$(hl $players disk ms)" "$(hl $players memory ms)" ""
done
row "One opening of the table: open, read, close (us)" "-" "$opening_us" "at most one a press"
row "One look at the table's stamp, stat (us)" "-" "$stat_us" "about one a press"
row "The cheapest system call, getppid (us)" "-" "$syscall_us" "the least a look can cost"
# "In play" is each game from its first roll to its end; the set-up that
# starts a game (a fresh folder, the new table written and flushed to the
# disk, the decks read) is no roll, and the rows "with its set-up" count it.
# A roll of the headless rows is one press of the roll button (or the jail
# answer): the walk and the landing with whatever it starts (rent, a card, a
# purchase, building, a debt round). A turn is a player's rolls until the
# turn passes: doubles give one turn several rolls. CPU time of the process;
# the baseline plays the same seeds with every file in memory.

echo
row "Start-up beside desktop games (outside watch)" "Game" "gnome-mines" "aisleriot (sol)"
row "--------------------------------------------" "--------------" "--------------" "----------------------------"
row "Start-up to the mapped window (ms)" "$wg_mapped_ms" "$wm_mapped_ms" "$ws_mapped_ms"
row "Start-up to the first drawn picture (ms)" "$wg_painted_ms" "$wm_painted_ms" "$ws_painted_ms"
row "Peak memory, VmHWM (kB)" "$wg_vmhwm_kb" "$wm_vmhwm_kb" "$ws_vmhwm_kb"
