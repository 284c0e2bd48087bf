#!/usr/bin/env bash
# Images built by the playing server for several formats, checked with soxi and sox.
# Usage: playtool_checks.sh PLAYTOOL PLAYWICK   (exit 77: sox is missing)
set -euo pipefail
playtool=$1
playwick=$2
work=$(mktemp -d)
export XDG_CONFIG_HOME=$work/config
trap '"$playwick" /UnRegServer; rm -rf "$work"' EXIT
command -v sox >/dev/null || { echo "sox is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

"$playwick" /RegServer || fail "registration"

# bits channels rate frames loop-delay  ->  frames in the file, bytes in the file
while read -r bits channels rate frames delay want_frames want_bytes; do
  case="$bits-bit, $channels channel(s), $rate Hz, $frames frames, delay $delay"
  wav=$work/image.wav
  "$playtool" "$wav" "$bits" "$channels" "$rate" "$frames" "$delay" "$work/samples.txt" \
    > "$work/events.txt" || fail "$case: not built"
  [ "$(cat "$work/events.txt")" = $'S2|Writing to Play Buffer\nS2|Done\nS1|' ] ||
    fail "$case: events $(cat "$work/events.txt")"
  [ "$(stat -c %s "$wav")" = "$want_bytes" ] || fail "$case: $(stat -c %s "$wav") bytes"
  [ "$(soxi -r "$wav")/$(soxi -b "$wav")/$(soxi -c "$wav")/$(soxi -s "$wav")" = \
    "$rate/$bits/$channels/$want_frames" ] || fail "$case: soxi says $(soxi "$wav")"
  # sox's samples as full-scale fractions, against the samples handed over.
  full=$([ "$bits" = 8 ] && echo 128 || echo 32768)
  sox "$wav" -t dat - 2>/dev/null | tr -d '\r' | grep -v '^;' | sed -n "1,${frames}p" |
    paste -d ' ' - "$work/samples.txt" |
    awk -v full="$full" -v ch="$channels" '
      { l = $2 * full; d = l - $(2 + ch); if (d > 0.5 || d < -0.5) { print NR": "$0; exit 1 } }
      ch == 2 { r = $3 * full; d = r - $5; if (d > 0.5 || d < -0.5) { print NR": "$0; exit 1 } }' ||
    fail "$case: sox reads other samples"
done <<'CASES'
8 1 11025 1 0 1 48
16 2 22050 10 0 10 88
16 2 44100 1000 500 23050 92248
8 1 44100 500 500 22550 22596
16 1 11025 300 -5 300 648
CASES

# No image: the single Long 0, and nothing built.
if "$playtool" "$work/none.wav" 16 2 44100 0 0 > "$work/events.txt"; then fail "an empty wave was built"; fi
[ "$(od -An -tx1 "$work/none.wav" | tr -d ' ')" = 00000000 ] || fail "an empty wave wrote more than one Long 0"
echo "playtool checks passed"
