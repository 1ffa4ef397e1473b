#!/usr/bin/env bash
# Draws the program's own pictures for dialogs and the ribbon with ImageMagick.
# The results are kept in the repository; run this only to change them.
set -euo pipefail
cd "$(dirname "$0")"

glyph() { # name, drawing primitives
  convert -size 26x20 xc:none -stroke '#404040' -strokewidth 1.6 -fill none -draw "$2" "DIALOG/$1.png"
}
glyph min     "line 8,13 18,13"
glyph max     "rectangle 8,5 18,14 line 8,6 18,6"
glyph restore "rectangle 7,8 15,15 polyline 10,8 10,5 19,5 19,12 15,12"
glyph close   "line 8,5 18,15 line 18,5 8,15"

# Ribbon image lists: one 32-pixel pictogram per command, in the order of the
# ribbon's image indexes, drawn on transparency and laid on the 3-D grey the
# ribbon makes transparent again; the small list is the large one scaled.
pictogram() { # index, colour, primitives
  local x=$(( $1 * 32 ))
  strip_args+=(-stroke "$2" -fill none -strokewidth 2 -draw "translate $x,0 $3")
}
filled() { # index, colour, primitives
  local x=$(( $1 * 32 ))
  strip_args+=(-stroke none -fill "$2" -draw "translate $x,0 $3")
}
strip_args=()
# 0 capture: a camera
filled 0 '#3A6EA5' "roundrectangle 3,10 28,26 3,3 rectangle 11,6 20,10"
filled 0 white "circle 16,18 16,12"
filled 0 '#3A6EA5' "circle 16,18 16,15"
# 1 full screen: a frame with its corners pulled out
pictogram 1 '#4F8A3C' "rectangle 9,10 22,21"
filled 1 '#4F8A3C' "polygon 3,3 11,3 3,11 polygon 28,3 20,3 28,11 polygon 3,28 11,28 3,20 polygon 28,28 20,28 28,20"
# 2 mark mode: a pen over a box
pictogram 2 '#C03A2B' "stroke-dasharray 3 2 rectangle 3,15 18,28"
filled 2 '#B5742E' "polygon 12,20 25,5 29,9 16,24"
filled 2 '#404040' "polygon 12,20 16,24 10,26"
# 3 measure: a ruler with ticks
filled 3 '#C08A1E' "polygon 2,22 22,2 30,10 10,30"
pictogram 3 white "line 7,17 10,20 line 11,13 13,15 line 15,9 18,12 line 19,5 21,7"
# 4 previous defect: an arrow up to a box
pictogram 4 '#C03A2B' "rectangle 9,3 23,11"
filled 4 '#7A4FA0' "polygon 16,13 26,23 20,23 20,29 12,29 12,23 6,23"
# 5 next defect: an arrow down to a box
pictogram 5 '#C03A2B' "rectangle 9,21 23,29"
filled 5 '#7A4FA0' "polygon 16,19 26,9 20,9 20,3 12,3 12,9 6,9"
# 6 go to image: an arrow against a bar
filled 6 '#2E8B8B' "polygon 3,13 16,13 16,7 25,16 16,25 16,19 3,19 rectangle 26,6 29,26"
# 7 find: a magnifying glass
pictogram 7 '#3A6EA5' "circle 13,13 13,4"
filled 7 '#3A6EA5' "polygon 18,21 21,18 30,27 27,30"
# 8 image adjustment: three sliders
pictogram 8 '#404040' "line 3,7 29,7 line 3,16 29,16 line 3,25 29,25"
filled 8 '#4F8A3C' "rectangle 8,3 13,11 rectangle 19,12 24,20 rectangle 11,21 16,29"
# 9 image parameters: a picture with a gear
pictogram 9 '#5C5C5C' "rectangle 3,5 24,24"
filled 9 '#4F8A3C' "polygon 5,22 12,12 17,18 20,15 22,22"
filled 9 '#B5542E' "circle 24,24 24,17 rectangle 22,15 26,33 rectangle 15,22 33,26"
filled 9 white "circle 24,24 24,21"
# 10 picture report: a page with a picture and lines
filled 10 white "polygon 5,2 21,2 27,8 27,30 5,30"
pictogram 10 '#5C5C5C' "polygon 5,2 21,2 27,8 27,30 5,30"
filled 10 '#3A6EA5' "rectangle 9,7 18,15"
pictogram 10 '#7A7A7A' "line 9,20 23,20 line 9,25 23,25"
# 11 statistics report: a bar chart
pictogram 11 '#404040' "line 3,29 29,29 line 4,3 4,29"
filled 11 '#7A4FA0' "rectangle 8,17 12,27 rectangle 15,9 19,27 rectangle 22,13 26,27"
# 12 file: a folder
filled 12 '#C08A1E' "polygon 3,8 12,8 15,11 29,11 29,27 3,27"
# 13 help: a question mark in a ring
pictogram 13 '#3A6EA5' "circle 16,16 16,3"
filled 13 '#3A6EA5' "rectangle 14,21 18,25"
pictogram 13 '#3A6EA5' "stroke-width 3 polyline 11,12 11,10 13,8 19,8 21,10 21,13 16,16 16,19"
# 14 styles: a palette
filled 14 '#B5742E' "ellipse 16,16 13,11 0,360"
filled 14 '#3A6EA5' "circle 10,12 10,14"
filled 14 '#4F8A3C' "circle 17,9 17,11"
filled 14 '#C03A2B' "circle 23,13 23,15"
filled 14 white "circle 19,21 19,24"
# 15 channels: two rails on sleepers
filled 15 '#6B5A48' "rectangle 3,5 29,8 rectangle 3,14 29,17 rectangle 3,23 29,26"
filled 15 '#8C9096' "rectangle 8,2 12,29 rectangle 20,2 24,29"

convert -size 512x32 xc:none "${strip_args[@]}" PNG32:/tmp/ribbon-strip-$$.png
ribbon_strip() { # file, size
  convert /tmp/ribbon-strip-$$.png -resize "$(( 16 * $2 ))x$2" -channel A -threshold 50% +channel \
    -background '#C0C0C0' -flatten -type TrueColor "BMP3:$1"
}
ribbon_strip TASK_LARGE.bmp 32
ribbon_strip TASK_SMALL.bmp 16
rm -f /tmp/ribbon-strip-$$.png

# The picture drawn into the ribbon's first panel: a rail seen from above.
sleepers=""
for x in $(seq 10 60 470); do sleepers+="rectangle $x,22 $((x + 22)),68 "; done
convert -size 480x90 gradient:'#DDE6EF'-'#B9C8D8' \
  -fill '#6B5A48' -draw "$sleepers" \
  -fill '#8C9096' -draw 'rectangle 0,32 480,58' \
  -fill '#C9CCD0' -draw 'rectangle 0,39 480,51' png/1-01.png

# Row icons of the defect type manager, black as the transparent colour:
# 0 a device (a grey cog-like square), 1 a fault (a warning triangle).
mkdir -p 任务总览
convert -size 32x16 xc:black \
  -fill '#5A7FA8' -draw 'rectangle 3,3 12,12' -fill '#D8E2EC' -draw 'rectangle 6,6 9,9' \
  -fill '#E0A020' -draw 'polygon 24,1 31,14 17,14' -fill '#202020' -draw 'rectangle 23,5 24,10 rectangle 23,12 24,13' \
  -type TrueColor "BMP3:任务总览/waring_button.bmp"
# Task information tab: add a task (a folder with a plus), load a defect
# export database (a database drum).
convert -size 32x32 xc:none -stroke '#3A6EA5' -strokewidth 2 -fill none \
  -draw "polyline 3,9 3,28 29,28 29,11 15,11 12,7 3,7 3,9" \
  -stroke '#4F8A3C' -draw "line 22,14 22,24 line 17,19 27,19" 任务总览/目录任务32x32.png
convert -size 32x32 xc:none -stroke '#B5742E' -strokewidth 2 -fill none \
  -draw "ellipse 16,8 11,4 0,360 line 5,8 5,24 line 27,8 27,24 ellipse 16,24 11,4 0,180" 任务总览/DBFILE.png
# Sort pictures of the defect list's header: ascending (1) and descending (2).
convert -size 20x20 xc:none -fill '#3A6EA5' -stroke none -draw "polygon 10,5 15,13 5,13" "任务总览/排序1.ico"
convert -size 20x20 xc:none -fill '#3A6EA5' -stroke none -draw "polygon 5,7 15,7 10,15" "任务总览/排序2.ico"
