#!/usr/bin/env bash
# Generates the weekly assistant's demo data: the maker server documents and skin archives
# under resources/demo/downfiles/, the hero pictures the demo game folder needs under
# resources/demo/gamepictures/ (copied to Air/assets/images/champions/), and the two built-in
# window backgrounds. The outputs are committed; run this again only to change them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demo=$here/../demo
down=$demo/downfiles
pics=$demo/gamepictures
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
im=$(command -v convert-im6.q16 || command -v convert)
mkdir -p "$down" "$pics"

printf 'tidemere' > "$down/test.txt"
printf '1' > "$down/tidemerekq.txt"
printf 'tidemere' > "$down/tidemereqx.txt"

# hero|skin slots 1..5 ; "0" is a slot without an installable skin, an empty field hides the card.
rows=(
  "Ahri|1|2|3|4|5"
  "Annie|1|2|0"
  "Ashe|1|2|3"
  "Garen|1|2|3|4"
  "Jinx|1|2"
  "Lux|1|2|3|4|5"
  "MasterYi|1|2|3"
  "Teemo|1|2|3|4"
  "Yasuo|1|2"
  "Zed|1|2|3"
  "Ezreal|1|2|3|4"
)
: > "$down/tidemere.txt"
for row in "${rows[@]}"; do printf '%s\r\n' "$row" >> "$down/tidemere.txt"; done

colours=(crimson darkorange goldenrod seagreen steelblue slateblue orchid teal sienna indigo olivedrab)
i=0
for row in "${rows[@]}"; do
  IFS='|' read -r -a f <<< "$row"
  hero=${f[0]}
  c=${colours[$((i % ${#colours[@]}))]}
  "$im" -size 50x50 "gradient:$c-black" -font "$font" -pointsize 11 -fill white -gravity center \
    -annotate 0 "$hero" "$pics/${hero}_Square_0.png"
  for n in "${f[@]:1}"; do
    [[ -z $n ]] && continue
    "$im" -size 138x250 "gradient:$c-gray20" -font "$font" -pointsize 14 -fill white -gravity center \
      -annotate 0 "$hero\nskin $n" -quality 70 "$pics/${hero}_${n}.jpg"
    "$im" -size 800x500 "gradient:$c-black" -font "$font" -pointsize 40 -fill white -gravity center \
      -annotate 0 "$hero  skin $n" -quality 60 "$pics/${hero}_Splash_${n}.jpg"
    if [[ $n != 0 ]]; then
      python3 - "$down/${hero}_${n}.zip" "$hero" "$n" <<'PY'
import sys, zipfile
path, hero, n = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    def add(name, data):
        info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, data)
    add(f"DATA/Characters/{hero}/Skins/Skin{n:02d}/{hero}_Skin{n:02d}.txt",
        f"QuillMark demo skin {n} of {hero}\n" * 8)
    add(f"DATA/Characters/{hero}/{hero}.inibin", bytes(range(256)))
PY
    fi
  done
  i=$((i + 1))
done

"$im" -size 800x500 gradient:'#1b2735'-'#090a0f' -font "$font" -pointsize 28 -fill '#c8aa6e' \
  -gravity northeast -annotate +24+90 "TideMere" -quality 80 "$here/background.jpg"
"$im" -size 400x250 gradient:'#1b2735'-'#090a0f' -font "$font" -pointsize 30 -fill '#c8aa6e' \
  -gravity center -annotate +0-20 "TideMere" -quality 80 "$here/status.jpg"
