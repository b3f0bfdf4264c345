#!/bin/sh
# Draws the About box picture (300 x 130, baseline JPEG, three colour
# components) with ImageMagick. Run it again after changing the drawing and
# commit the resulting about_picture.jpg; the build only embeds the file.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out="${1:-$here/about_picture.jpg}"
fonts=/usr/share/fonts/truetype
serif_bold="$fonts/liberation2/LiberationSerif-Bold.ttf"
mono="$fonts/liberation2/LiberationMono-Regular.ttf"
sans="$fonts/liberation2/LiberationSans-Regular.ttf"

# Calm slate-blue backdrop, a large pale quotation mark behind the name, the
# name itself, and one line of the kind of declaration the program writes.
convert -size 300x130 gradient:'#f4f7fa'-'#d3e0e9' \
    -font "$serif_bold" -pointsize 150 -fill '#b9cedd' -annotate +6+122 '“' \
    -font "$serif_bold" -pointsize 44 -fill '#1f3a5f' -annotate +90+50 'Quotary' \
    -font "$sans" -pointsize 11 -fill '#4f6f86' -annotate +94+68 'text into Object Pascal strings' \
    -fill '#c4d5e2' -draw "roundrectangle 14,80 286,114 6,6" \
    -font "$mono" -pointsize 12 -fill '#27465f' -annotate +26+101 "Msg := 'It''s quoted'#13#10 +" \
    -type TrueColor -colorspace sRGB -interlace none -sampling-factor 2x2 -quality 92 -strip \
    "jpeg:$out"
