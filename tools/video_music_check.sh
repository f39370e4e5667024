#!/bin/sh
# Records the main menu's sound while a rewarded video's sponsor screen is up and prints
# the music's loudness before, during and after it: the music should fall silent while
# the video shows and come back when it closes. Needs a built game and sox.
#   tools/video_music_check.sh [build-dir]
set -eu
BUILD=${1:-build}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# 3 s: the FREE COINS video button beside the coin counter (its first video has loaded).
printf '3 tap 399 67\n' > "$WORK/input.txt"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/sound.raw" \
    "$BUILD/rollivan" --store "$WORK/store.db" --input "$WORK/input.txt" --seconds 20 \
    --report "$WORK/report.json" > /dev/null 2>&1
python3 -c 'import json, sys
for v in json.load(open(sys.argv[1]))["videos"]: print("video", v["event"], "at %.2f s" % v["t"])' "$WORK/report.json"
rms() {
    sox -t raw -r 44100 -e signed -b 16 -c 2 "$WORK/sound.raw" -n trim "$1" "$2" stats 2>&1 |
        awk '/RMS lev dB/ {print $4}'
}
echo "before the video (1-2.9 s):   RMS $(rms 1 1.9) dB"
echo "during the video (4-10.5 s):  RMS $(rms 4 6.5) dB"
echo "after it closed (16-20 s):    RMS $(rms 16 4) dB"
