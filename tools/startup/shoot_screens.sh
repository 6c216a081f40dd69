#!/usr/bin/env bash
# Screenshots of the start screen, the list screen and the game screen at one device
# pixel ratio, for comparing two builds pixel by pixel (ImageMagick's compare). Run by hand
# under an X server large enough for the ratio, e.g. Xvfb :89 -screen 0 2600x1600x24:
#   DISPLAY=:89 tools/startup/shoot_screens.sh build/vantix-zorbel shots/after 1.5
# The game uses XDG_CACHE_HOME as it finds it, so run it twice to see both the first
# start (pictures drawn) and a later one (pictures read from the cache).
set -euo pipefail
game=$1
out=$2
scale=$3
mkdir -p "$out"
trace=$(mktemp)
QT_SCALE_FACTOR=$scale ZORBEL_BENCH_TRACE=$trace SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; rm -f "$trace"' EXIT

wait_for() { # a window title in the trace, seen N times
    for _ in $(seq 200); do
        [ "$(grep -c " $1\$" "$trace" || true)" -ge "$2" ] && return 0
        sleep 0.05
    done
    echo "no painted $1" >&2
    return 1
}
# Window-relative clicks are given in logical pixels and scaled here.
click() {
    local id x y
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    x=$(awk -v a="$X" -v b="$2" -v s="$scale" 'BEGIN { printf "%d", a + b * s }')
    y=$(awk -v a="$Y" -v b="$3" -v s="$scale" 'BEGIN { printf "%d", a + b * s }')
    xdotool mousemove "$x" "$y" click 1
    xdotool mousemove 0 0
}
shoot() {
    sleep 0.3
    import -window "$(xdotool search --onlyvisible --name "^$1\$" | head -1)" "$out/$2.png"
}

wait_for Welcome 1
shoot Welcome welcome
click Welcome 228 312          # Edit Playlist
wait_for "Vantix Zorbel" 1
shoot "Vantix Zorbel" list
click "Vantix Zorbel" 107 595  # Go back
sleep 0.3
click Welcome 228 200          # Play Game
wait_for "Vantix Zorbel" 2
shoot "Vantix Zorbel" game
