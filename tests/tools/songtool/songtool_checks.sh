#!/usr/bin/env bash
# Renders the sample song through songtool and checks the result with sox.
# Usage: songtool_checks.sh SONGTOOL SONG   (exit 77: sox is missing)
set -euo pipefail
songtool=$1
song=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v sox >/dev/null || { echo "sox is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

"$songtool" dump "$song" > "$work/dump.txt" 2>/dev/null || fail "dump of $song"
grep -q '^track 3 "Rumble": single file' "$work/dump.txt" || fail "dump lacks the third track"
# Every source wave keeps its collection item's colour, so its blocks are not drawn black.
grep -q '^source ' "$work/dump.txt" || fail "dump lacks the source waves"
if grep '^source ' "$work/dump.txt" | grep -q ', colour 0$'; then fail "a source wave has no colour"; fi

"$songtool" render "$song" --song "$work/song.wav" 2>/dev/null || fail "render of the song"
[ "$(soxi -r "$work/song.wav")/$(soxi -b "$work/song.wav")/$(soxi -c "$work/song.wav")" = 44100/16/2 ] ||
  fail "the song's wave is not 44100 Hz, 16 bits, stereo"
seconds=$(soxi -D "$work/song.wav")
awk -v s="$seconds" 'BEGIN { exit !(s >= 32 && s <= 36) }' || fail "the song lasts $seconds s, not about 32 s"
rms=$(sox "$work/song.wav" -n stat 2>&1 | awk '/RMS     amplitude/ { print $3 }')
awk -v r="$rms" 'BEGIN { exit !(r > 0.01) }' || fail "the song is nearly silent (RMS $rms)"
# At tempo 100 the sample song mixes sample for sample as it always has: the tempo leaves a
# song at 100 % untouched. (A sample song changed on purpose brings its new sum here.)
sum=$(sha256sum < "$work/song.wav" | cut -d' ' -f1)
[ "$sum" = 680f1eb4b8c653d13978973fedb043173c44689d49edf86e70e2dfa2549e5c10 ] ||
  fail "the sample song's mix at tempo 100 changed (sha256 $sum)"

for track in 1 2 3; do
  "$songtool" render "$song" --track "$track" "$work/track$track.wav" 2>/dev/null ||
    fail "render of track $track"
done
# The beat's music cycle is four bars of two seconds.
beat=$(soxi -D "$work/track1.wav")
awk -v s="$beat" 'BEGIN { exit !(s >= 7.9 && s <= 8.5) }' || fail "the beat's cycle lasts $beat s, not 8 s"
if "$songtool" render "$song" --track 9 "$work/none.wav" 2>/dev/null; then fail "track 9 rendered"; fi
