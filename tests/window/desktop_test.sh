#!/usr/bin/env bash
# The desktop program around the game, in a real window on a virtual X
# server: --help and --version without a display, a bad option, exactly one
# line without a display, a FIFO for the settings left alone, a damaged
# settings file behind a link kept aside and written through, the screenshot
# keys, the volume keys and what the title and the picture say of them, the
# picture modes, "PAUSED" over the picture, fullscreen and back without a
# window manager and under one (openbox), pause when the window loses the
# keyboard, the settings kept for the next run and --scale crt for one run.
#
# Usage: desktop_test.sh path/to/korvex
name=desktop-test
source "$(dirname "$0")/harness.bash"

command -v openbox >/dev/null || fail "openbox is missing (scripts/setup installs it)"
command -v xlogo >/dev/null || fail "xlogo is missing (scripts/setup installs x11-apps)"

# --- without a display: --help and --version work, a bad option is refused
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR SDL_AUDIODRIVER=dummy)
compgen -G '/dev/dri/card*' >/dev/null && no_display+=(SDL_VIDEODRIVER=x11)
for ask in --help --version; do
  status=0
  timeout 10 "${no_display[@]}" "$binary" "$ask" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -eq 0 ] || fail "korvex $ask ended with status $status: $(cat "$work/err")"
  [ -s "$work/out" ] && [ ! -s "$work/err" ] || fail "korvex $ask printed nothing, or on stderr"
done
timeout 10 "${no_display[@]}" "$binary" --help | grep -q 'Ctrl+minus, Ctrl+plus' || fail "--help lists no volume keys"
status=0
timeout 10 "${no_display[@]}" "$binary" --volume 1000 >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] || fail "a bad --volume ended with status $status, not 2"
head -n1 "$work/err" | grep -q '^korvex: --volume' || fail "a bad --volume said: $(head -n1 "$work/err")"
sed -n 2p "$work/err" | grep -q '^usage: korvex' || fail "a bad option is not followed by the usage"

# Without a display and without XDG_RUNTIME_DIR: exactly one line, status 1.
status=0
timeout 10 "${no_display[@]}" "$binary" >/dev/null 2>"$work/no_display.log" || status=$?
[ "$status" -eq 1 ] || fail "without a display the program ended with status $status, not 1"
[ "$(wc -l <"$work/no_display.log")" -eq 1 ] && grep -q '^korvex: .*display' "$work/no_display.log" ||
  fail "without a display the program said: $(cat "$work/no_display.log")"

# --- a FIFO where the settings file should be: one line, and it stays a FIFO
mkdir -p "$work/fifo/korvex"
mkfifo "$work/fifo/korvex/settings.toml"
XDG_CONFIG_HOME="$work/fifo" start_game --volume 50
sleep 1
"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 10
[ "$status" -eq 0 ] || fail "with a FIFO for its settings the program ended with status $status"
[ "$(grep -c 'settings.toml' "$work/game.log")" -eq 1 ] && grep -q 'is a FIFO' "$work/game.log" ||
  fail "a FIFO for the settings file cost other than one line: $(cat "$work/game.log")"
[ -p "$work/fifo/korvex/settings.toml" ] || fail "the FIFO was replaced"

# --- a damaged settings file, kept in a dotfiles folder and linked: one line
# naming the file and the key, a copy kept aside, the link left a link (and
# the settings of this run kept through it, below)
settings="$XDG_CONFIG_HOME/korvex/settings.toml"
dotfile="$work/dotfiles/korvex.toml"
mkdir -p "$(dirname "$settings")" "$(dirname "$dotfile")"
printf 'volume = 500\nscale = "sharp"\n' >"$dotfile"
ln -s ../../dotfiles/korvex.toml "$settings"
start_game
grep -q "settings.toml: volume" "$work/game.log" || fail "no warning named the bad key: $(cat "$work/game.log")"
[ "$(grep -c 'settings.toml' "$work/game.log")" -eq 1 ] || fail "more than one line about the settings"
[ -f "$settings.bad" ] || fail "the damaged settings file was not kept as settings.toml.bad"
[ -L "$settings" ] || fail "the linked settings file was moved away"

title_is() { [ "$(xdotool getwindowname "$window")" = "$1" ]; }
title_starts() { case "$(xdotool getwindowname "$window")" in "$1"*) return 0 ;; esac; return 1; }
pennants=(
  "22 27 AA0000 red pennant, top left"
  "352 27 FFFF55 yellow pennant"
  "572 27 00AAAA cyan pennant, top right"
  "572 163 55FF55 light green pennant on the right edge"
)
retry 15 page_shows 640 480 "${pennants[@]}" || fail "the title page is not in its place:$mismatch"

# --- screenshots: PrintScreen and Ctrl+S, each the page and the large picture
shots="$XDG_DATA_HOME/korvex/screenshots"
press Print
retry 5 title_is "Korvex Baseball - screenshot saved in $shots" ||
  fail "PrintScreen: the title says \"$(xdotool getwindowname "$window")\""
retry 5 title_is "Korvex Baseball" || fail "the title still tells of the screenshot after five seconds"
sleep 1  # the next second: a name of its own
press ctrl+s
retry 5 title_starts "Korvex Baseball - screenshot saved" || fail "Ctrl+S saved no screenshot"
larges=("$shots"/korvex-*-1600x1200.png)
mapfile -t pages < <(ls "$shots"/korvex-*.png | grep -v -- '-1600x1200\.png$')
[ "${#pages[@]}" -eq 2 ] && [ "${#larges[@]}" -eq 2 ] || fail "not two screenshots of each size: $(ls "$shots")"
[ "$(identify -format '%wx%h' "${pages[0]}")" = 640x480 ] || fail "the page is not saved 640 x 480"
[ "$(identify -format '%wx%h' "${larges[0]}")" = 1600x1200 ] || fail "the large picture is not 1600 x 1200"
for sample in "${pennants[@]}"; do
  read -r px py want what <<<"$sample"
  got=$(convert "${pages[0]}" -format "%[hex:p{$px,$py}]" info:)
  [ "${got:0:6}" = "$want" ] || fail "the saved page has $got, not $want at the $what"
  got=$(convert "${larges[0]}" -format "%[hex:p{$((px * 5 / 2 + 1)),$((py * 5 / 2 + 1))}]" info:)
  [ "${got:0:6}" = "$want" ] || fail "the large picture has $got, not $want at the $what"
done

# --- the volume keys: the title and the picture say the level for two seconds
window_area 640 480 160 130 480 200
overlay=$geometry
shot "$work/before_volume.png"
press ctrl+minus
retry 5 title_is "Korvex Baseball - volume 90%" || fail "Ctrl+minus: the title says \"$(xdotool getwindowname "$window")\""
shot "$work/volume.png"
[ "$(new_white "$work/volume.png" "$work/before_volume.png" "$overlay")" -gt 50 ] ||
  fail "the volume is not shown over the picture"
press ctrl+minus ctrl+minus ctrl+plus
retry 5 title_is "Korvex Baseball - volume 80%" || fail "the volume keys do not step by ten"
retry 5 title_is "Korvex Baseball" || fail "the title still tells the volume after five seconds"
retry 5 page_shows 640 480 "${pennants[@]}" || fail "the volume stays over the picture:$mismatch"
press F12
retry 5 title_is "Korvex Baseball - sound off" || fail "F12 does not turn the sound off"
shot "$work/sound_off.png"
[ "$(new_white "$work/sound_off.png" "$work/before_volume.png" "$overlay")" -gt 50 ] ||
  fail "SOUND OFF is not shown over the picture"
press F12

# --- "PAUSED" over the picture while paused, gone when resumed
press Pause
retry 5 title_is "Korvex Baseball - paused" || fail "Pause does not pause"
sleep 2.5  # the sound key's notice is gone by now: what is left is PAUSED
shot "$work/paused.png"
[ "$(new_white "$work/paused.png" "$work/before_volume.png" "$overlay")" -gt 50 ] ||
  fail "PAUSED is not shown over the picture"
press ctrl+p
retry 5 title_is "Korvex Baseball" || fail "Ctrl+P does not go on"
retry 5 page_shows 640 480 "${pennants[@]}" || fail "PAUSED stays over the picture:$mismatch"

# --- the picture modes: integer in a window of 1000 x 800 is 640 x 480 in the middle
xdotool windowsize "$window" 1000 800 || fail "cannot resize the window"
retry 10 page_shows 640 480 "${pennants[@]}" || fail "the picture in a 1000 x 800 window is wrong:$mismatch"
press ctrl+F11
retry 5 title_is "Korvex Baseball - picture integer" || fail "Ctrl+F11 does not choose the integer picture"
integer_shows() {
  local got
  shot || return 1
  # Page pixels (22, 27) and (352, 27) at 180 + x, 160 + y; left of the picture black.
  got=$(convert "$work/shot.png" -format '%[hex:p{202,187}] %[hex:p{20,187}] %[hex:p{532,187}]' info:)
  [ "$got" = "AA0000 000000 FFFF55" ]
}
retry 10 integer_shows || fail "the integer picture is not 640 x 480 in the middle of the window"
press ctrl+F11
retry 5 title_is "Korvex Baseball - picture crt" || fail "Ctrl+F11 again does not choose crt"
press ctrl+F11
retry 5 title_is "Korvex Baseball - picture sharp" || fail "Ctrl+F11 a third time does not come back to sharp"

# --- fullscreen and back without a window manager
eval "$(xdotool getwindowgeometry --shell "$window")"
before="${WIDTH}x${HEIGHT}"
press F11
full_screen() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -eq 1024 ] && [ "$X" -eq 0 ] && [ "$Y" -eq 0 ]
}
retry 5 full_screen || fail "F11 without a window manager leaves the window at ${WIDTH}x${HEIGHT}+$X+$Y"
retry 10 page_shows 640 480 "${pennants[@]}" "639 479 000000 the bottom right corner" ||
  fail "the fullscreen picture is cut off or out of place:$mismatch"
press F11
back_again() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "${WIDTH}x${HEIGHT}" = "$before" ]
}
retry 5 back_again || fail "F11 again leaves the window at ${WIDTH}x${HEIGHT}, not $before"
retry 10 page_shows 640 480 "${pennants[@]}" || fail "the picture after fullscreen is wrong:$mismatch"

"$close_window" "$window" || fail "cannot send the close request"
wait_for_exit 10
[ "$status" -eq 0 ] || fail "the program ended with status $status after its window was closed"

# --- the settings kept: the volume, the size
grep -q '^volume = 80$' "$settings" || fail "the volume was not kept: $(cat "$settings")"
grep -q '^width = 1000$' "$settings" && grep -q '^height = 800$' "$settings" ||
  fail "the window size was not kept: $(cat "$settings")"
[ -z "$(find "$(dirname "$settings")" "$(dirname "$dotfile")" -name '.*.toml.*')" ] ||
  fail "a temporary settings file was left behind"
[ -L "$settings" ] && grep -q '^volume = 80$' "$dotfile" || fail "the settings were not kept through the link"

# --- under a window manager: the kept size, fullscreen and back, pause on focus loss
openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; cleanup' EXIT
sleep 1
start_game --scale crt --fullscreen
retry 5 full_screen || fail "--fullscreen under openbox opens the window at ${WIDTH}x${HEIGHT}+$X+$Y"
press alt+Return
window_at_kept_size() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  [ "$WIDTH" -eq 1000 ] && [ "$HEIGHT" -eq 800 ]
}
retry 5 window_at_kept_size || fail "Alt+Enter does not give the kept size 1000x800 back: ${WIDTH}x${HEIGHT}"
retry 15 page_shows 640 480 "${pennants[@]}" || fail "the title page under openbox is wrong:$mismatch"
press F11
retry 5 full_screen || fail "F11 under openbox leaves the window at ${WIDTH}x${HEIGHT}+$X+$Y"
retry 10 page_shows 640 480 "${pennants[@]}" "639 479 000000 the bottom right corner" ||
  fail "the fullscreen picture under openbox is wrong:$mismatch"
press F11
retry 5 back_again || fail "F11 again under openbox leaves the window at ${WIDTH}x${HEIGHT}"

sleep 1.2  # past the moment a fullscreen change may take the keyboard away
xlogo >/dev/null 2>&1 &
logo_pid=$!
logo=$(timeout 10 xdotool search --sync --onlyvisible --class xlogo 2>/dev/null | head -n1)
[ -n "$logo" ] || fail "no other window to take the keyboard"
xdotool windowactivate --sync "$logo" 2>/dev/null || xdotool windowfocus --sync "$logo"
retry 5 title_is "Korvex Baseball - paused" || fail "losing the keyboard does not pause: $(xdotool getwindowname "$window")"
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
title_is "Korvex Baseball - paused" || fail "getting the keyboard back goes on by itself"
press Pause
retry 5 title_is "Korvex Baseball" || fail "Pause does not go on after the focus came back"
kill "$logo_pid" 2>/dev/null

# --- --scale crt: the ball park's lines bright, with darker gaps between them
through_the_pages 10 10
type_line Visitors
type_line Home
# A column of the outfield grass: rows of its green and rows darker.
scanlines_shown() {
  local bright=0 dark=0 x0 y0 y1 colour
  shot || return 1
  window_point 640 200 400 95
  x0=$wx y0=$wy
  window_point 640 200 400 105
  y1=$wy
  while read -r colour; do
    case $colour in
      00AA00) bright=$((bright + 1)) ;;
      00[4-8]?00) dark=$((dark + 1)) ;;
    esac
  done < <(convert "$work/shot.png" -crop "1x$((y1 - y0 + 1))+$x0+$y0" +repage txt:- |
    sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p')
  [ "$bright" -gt 2 ] && [ "$dark" -gt 2 ]
}
retry 30 scanlines_shown || fail "--scale crt shows no scanlines over the ball park"
"$close_window" "$window"
wait_for_exit 10
[ "$status" -eq 0 ] || fail "the program ended with status $status under openbox"
grep -q "^scale = 'sharp'$" "$settings" || fail "--scale crt for one run was kept: $(cat "$settings")"
echo "$name: help, version, bad option, no display, damaged settings, screenshots, volume, picture modes, pause, fullscreen with and without a window manager, focus pause and kept settings all right"
