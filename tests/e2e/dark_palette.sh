#!/bin/sh
# End to end: on a dark desktop palette (the qt6ct platform theme with its
# "darker" colour scheme and Fusion) the window's navy captions, its dark red
# Clear buttons and the output pane's string literal read: in a screenshot,
# the strongest text pixel of each stands out from the background around it
# by at least 4.5:1, and keeps its hue (blue, red).
set -eu

program=$1
. "$(dirname "$0")/e2e_lib.sh"
[ -f /usr/share/qt6ct/colors/darker.conf ] || { echo "qt6ct is not installed: skipped"; exit 0; }
e2e_begin "$@"

mkdir -p "$work/config/qt6ct" "$work/runtime"
chmod 700 "$work/runtime"
printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
    >"$work/config/qt6ct/qt6ct.conf"
start_program QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime"
xdotool key --delay 20 F7
xdotool type --delay 5 "text"
xdotool key --delay 20 F9
xdotool mousemove 0 0
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/window.png"

# Regions in the window at its start size: name, x, y, width, height, hue.
# The output pane's first line holds the literal 'text' after "MyString :=".
python3 - "$work/window.png" <<'PY' || fail "a text does not read on the dark palette"
import subprocess, sys
from collections import Counter

def pixels(path, x, y, w, h):
    dump = subprocess.run(["convert", path, "-crop", f"{w}x{h}+{x}+{y}", "+repage",
                           "-depth", "8", "txt:-"], capture_output=True, text=True, check=True)
    for line in dump.stdout.splitlines()[1:]:
        rgb = line.split("(")[1].split(")")[0].split(",")[:3]
        yield tuple(int(float(v)) for v in rgb)

def luminance(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(lin, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b

def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)

regions = [
    ("Input text:", 6, 114, 64, 16, "blue"),
    ("Output text:", 6, 311, 70, 16, "blue"),
    ("Clear (input)", 316, 114, 32, 16, "red"),
    ("Clear (output)", 88, 311, 32, 16, "red"),
    ("the literal", 160, 333, 60, 14, "red"),
]
failed = False
for name, x, y, w, h, hue in regions:
    found = list(pixels(sys.argv[1], x, y, w, h))
    background = Counter(found).most_common(1)[0][0]
    text = max(found, key=lambda p: contrast(p, background))
    ratio = contrast(text, background)
    r, g, b = text
    right_hue = b > max(r, g) if hue == "blue" else r > max(g, b)
    print(f"{name}: text {text} on {background}: {ratio:.2f}:1")
    if ratio < 4.5 or not right_hue or luminance(background) > 0.18:
        print(f"  FAIL: needs 4.5:1 in {hue} on a dark background")
        failed = True
sys.exit(1 if failed else 0)
PY
kill -TERM "$pid"
expect_program_end "SIGTERM"
echo "PASS"
