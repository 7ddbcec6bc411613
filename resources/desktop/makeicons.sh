#!/usr/bin/env bash
# Draws the three programs' icons (256 and 48 pixels, PNG) into this folder for the desktop
# entries, and the Windows icons (256, 48, 32 and 16 pixels in one .ico) into ../windows for the
# programs' resources and the installer. The outputs are committed; run this again only to change
# them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

icon() { # icon <name> <draw primitives...>: a rounded tile of 256 pixels, then the 48-pixel copy
  local name=$1
  shift
  convert -size 256x256 xc:none "$@" -define png:exclude-chunks=date,time "$here/$name-256.png"
  convert "$here/$name-256.png" -filter Lanczos -resize 48x48 -define png:exclude-chunks=date,time "$here/$name-48.png"
  convert "$here/$name-256.png" -define icon:auto-resize=256,48,32,16 "$here/../windows/$name.ico"
}

# QuillMark: a quill on the program's blue, as its window icon draws it.
icon quillmark \
  -fill '#1452a0' -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill '#f5de96' -draw 'path "M 70,209 C 77,121 130,48 208,50 C 200,137 134,174 70,209 Z"' \
  -stroke '#af9e6b' -strokewidth 10 -draw 'line 62,222 134,112'

# Vistrel, the skin search tool: a magnifying glass over a skin card.
icon vistrel \
  -fill '#23324a' -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill '#3a6ea5' -draw 'roundrectangle 46,40 156,190 12,12' \
  -fill '#9cc3ea' -draw 'roundrectangle 60,56 142,138 6,6' \
  -fill none -stroke '#f0f4fa' -strokewidth 18 -draw 'circle 150,140 200,140' \
  -strokewidth 24 -draw 'line 188,178 220,210'

# Tidemere, the weekly assistant: a week's calendar page over a tide.
icon tidemere \
  -fill '#0f6b6b' -draw 'roundrectangle 8,8 247,247 48,48' \
  -fill '#f4f1e6' -draw 'roundrectangle 52,44 204,172 14,14' \
  -fill '#d9534f' -draw 'roundrectangle 52,44 204,78 14,14' -draw 'rectangle 52,64 204,78' \
  -fill '#0f6b6b' -draw 'rectangle 70,94 92,112' -draw 'rectangle 103,94 125,112' \
  -draw 'rectangle 136,94 158,112' -draw 'rectangle 169,94 191,112' \
  -draw 'rectangle 70,126 92,144' -draw 'rectangle 103,126 125,144' \
  -fill '#d9534f' -draw 'rectangle 136,126 158,144' \
  -fill '#5fc4c4' -draw 'path "M 12,196 C 52,176 76,176 108,196 C 140,216 164,216 196,196 C 212,186 228,182 244,184 L 244,208 C 244,230 230,244 208,244 L 48,244 C 26,244 12,230 12,208 Z"'
