#!/usr/bin/env bash
# Checks instrtool's waves with sox's measurements.
# Usage: instrtool_checks.sh CHECK INSTRTOOL   (exit 77: sox is missing)
set -euo pipefail
check=$1
instrtool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

command -v sox >/dev/null || { echo "sox is not installed"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# One reading of sox's stat effect.
stat_of() {  # file, label
  sox "$1" -n stat 2>&1 | awk -F: -v label="$2" '$1 ~ label { gsub(/ /, "", $2); print $2 }'
}

# The samples of a file, one value (-1..1) a line.
samples_of() { sox "$1" -t dat - | tr -d '\r' | awk '!/^;/ { print $2 }'; }

# Rising zero crossings per second: the fundamental of a wave whose cycles cross zero once each
# way (sox's own rough frequency counts the overtones of a bent cycle in).
crossing_frequency() {  # file
  samples_of "$1" | awk -v rate="$(soxi -r "$1")" '
    NR > 1 && previous < 0 && $1 >= 0 { crossings++ }
    { previous = $1 } END { printf "%.4f", crossings * rate / NR }'
}

# True when a and b differ by at most percent % of b.
within() {  # a, b, percent
  awk -v a="$1" -v b="$2" -v p="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= b * p / 100) }'
}

# Step k's frequency of the default scale (60..7500 Hz) and its level factor.
step_frequency() { awk -v k="$1" 'BEGIN { printf "%.4f", 60 * exp(log(125) * (k - 1) / 200) }'; }
step_level() {
  awk -v f="$(step_frequency "$1")" 'BEGIN {
    y = f; if (y < 100) y = 100; if (y > 7500) y = 7500
    printf "%.6f", exp(-0.534 * log(y)) / 0.085507 }'
}

case $check in
  graph)
    "$instrtool" source graph 1 graph.wav >/dev/null
    frequency=$(crossing_frequency graph.wav)
    amplitude=$(stat_of graph.wav "Maximum amplitude")
    within "$frequency" "$(step_frequency 83)" 1 ||
      fail "frequency $frequency, expected $(step_frequency 83)"
    within "$amplitude" "$(step_level 83)" 1 ||
      fail "maximum amplitude $amplitude, expected $(step_level 83)"
    ;;
  make)
    "$instrtool" make two-sources two.wav >/dev/null
    [ "$(soxi -s two.wav)" = 33075 ] || fail "two-sources is $(soxi -s two.wav) samples, not 33075"
    "$instrtool" make two-sources low.wav --memory-budget 1 >/dev/null 2>err.txt
    grep -q "Low Memory: Using file to process in slow mode" err.txt || fail "no Low Memory message"
    cmp -s two.wav low.wav || fail "the file mix differs from the memory mix"
    ;;
  mix)
    sox -V1 -n -r 44100 -b 16 -c 1 a.wav synth 0.3 sine 440 vol 0.9
    sox -V1 -n -r 44100 -b 16 -c 1 b.wav synth 0.3 sine 1234 vol 0.8
    sox -V1 -m -D -v 0.5 a.wav -v 0.5 b.wav expected.wav
    "$instrtool" mix ours.wav 0.5 a.wav 0.5 b.wav
    [ "$(soxi -s ours.wav)" = "$(soxi -s expected.wav)" ] || fail "lengths differ"
    paste <(samples_of ours.wav) <(samples_of expected.wav) |
      awk '{ d = ($1 - $2) * 32768; if (d < 0) d = -d; if (d > 1.001) { print "sample " NR " differs by " d; exit 1 } }' ||
      fail "mixes differ by more than one step"
    ;;
  effects)
    "$instrtool" source graph 1 graph.wav >/dev/null
    "$instrtool" source eq-flat 1 flat.wav >/dev/null
    cmp -s graph.wav flat.wav || fail "a flat equaliser changed the sound"
    "$instrtool" source echo 1 echo.wav >/dev/null
    [ "$(soxi -s echo.wav)" -gt "$(soxi -s graph.wav)" ] || fail "the echo did not lengthen the sound"
    "$instrtool" source wow-441 1 wow.wav >/dev/null
    frequency=$(crossing_frequency wow.wav)
    within "$frequency" 441 1 || fail "wow frequency $frequency, expected 441"
    ;;
  sine)
    "$instrtool" source sine 1 sine.wav >/dev/null
    frequency=$(crossing_frequency sine.wav)
    amplitude=$(stat_of sine.wav "Maximum amplitude")
    within "$frequency" "$(step_frequency 83)" 0.5 ||
      fail "frequency $frequency, expected $(step_frequency 83)"
    within "$amplitude" "$(step_level 83)" 1 ||
      fail "maximum amplitude $amplitude, expected $(step_level 83)"
    ;;
  noise)
    # Without width the noise is a tone of Half samples a cycle, Half the step's half period.
    "$instrtool" source noise-tone 1 tone.wav >/dev/null
    expected=$(awk -v f="$(step_frequency 83)" 'BEGIN { half = int(44100 / int(f + 0.5) / 2 + 0.5)
      printf "%.4f", 44100 / half }')
    frequency=$(crossing_frequency tone.wav)
    within "$frequency" "$expected" 1 || fail "tone frequency $frequency, expected $expected"
    # The walk's band: steps 73..93 (width 10 around 83); above twice the upper edge the power
    # per bin lies at least 10 dB under the band's.
    "$instrtool" source noise1 1 walk.wav >/dev/null
    sox walk.wav -n stat -freq 2>&1 | awk -v lo="$(step_frequency 73)" -v hi="$(step_frequency 93)" '
      NF == 2 && $1 + 0 == $1 {
        if ($1 >= lo && $1 <= hi) { band += $2; band_bins++ }
        if ($1 > 2 * hi) { above += $2; above_bins++ }
      }
      END {
        ratio = (band / band_bins) / (above / above_bins)
        printf "band over the rest above: %.1f dB\n", 10 * log(ratio) / log(10)
        exit !(ratio >= 10)
      }' || fail "the walk is not held to its band"
    ;;
  synth)
    # Every cycle one base period long: the rough frequency is the rate over that period.
    "$instrtool" source synth-seq 1 seq.wav >/dev/null
    expected=$(awk -v f="$(step_frequency 83)" 'BEGIN { printf "%.4f", 44100 / int(44100 / int(f + 0.5) + 0.5) }')
    frequency=$(stat_of seq.wav "Rough")
    within "$frequency" "$expected" 1 || fail "sequence frequency $frequency, expected $expected"
    "$instrtool" source synth-pattern 1 pattern.wav >/dev/null
    [ "$(soxi -s pattern.wav)" -ge 22050 ] || fail "the pattern is shorter than its duration"
    ;;
  mouth)
    # The jitter draws from the generator without reseeding it: a fresh process repeats.
    "$instrtool" source mouth 1 first.wav >/dev/null
    "$instrtool" source mouth 1 again.wav >/dev/null
    cmp -s first.wav again.wav || fail "two fresh processes made different mouths"
    [ "$(soxi -s first.wav)" -ge 22150 ] || fail "the mouth is shorter than its body and end wave"
    ;;
  wav_cut)
    # Samples 100..200 of the stored left channel, at the sample's own rate: sox's cut of the same
    # samples, up to the fade over the last 31 that every source ends with.
    "$instrtool" make wav-cut made.wav >/dev/null || fail "make wav-cut failed"
    "$instrtool" sample wav-cut 1 stored.wav
    "$instrtool" source wav-cut 1 cut.wav --format 16,1,22050 >/dev/null
    [ "$(soxi -s cut.wav)" = 101 ] || fail "the cut is $(soxi -s cut.wav) samples, not 101"
    cmp -s <(sox cut.wav -t s16 - trim 0s 70s) <(sox stored.wav -t s16 - remix 1 trim 99s 70s) ||
      fail "the cut differs from sox's samples 100..200"
    ;;
  wav_22050)
    # The 882 Hz sine kept at 22050 doubled in rate for a 44100 output, beside sox's resampling.
    "$instrtool" make wav-22050 made.wav >/dev/null || fail "make wav-22050 failed"
    "$instrtool" sample wav-22050 1 stored.wav
    "$instrtool" source wav-22050 1 doubled.wav >/dev/null
    sox -V1 stored.wav -r 44100 sox.wav
    ours=$(soxi -s doubled.wav)
    theirs=$(soxi -s sox.wav)
    [ $((ours - theirs)) -le 1 ] && [ $((theirs - ours)) -le 1 ] ||
      fail "$ours samples against sox's $theirs"
    # The RMS of the difference against sox's RMS, ours moved by at most one sample either way,
    # up to the closing fade.
    count=$((theirs - 31 - 2))
    best=$(for shift in -1 0 1; do
      paste <(samples_of doubled.wav | tail -n +$((2 + shift))) <(samples_of sox.wav | tail -n +2) |
        head -n "$count" | awk '{ d = $1 - $2; e += d * d; r += $2 * $2 } END { print sqrt(e / r) * 100 }'
    done | sort -g | head -1)
    echo "RMS difference from sox: $best %"
    awk -v b="$best" 'BEGIN { exit !(b <= 2) }' || fail "the doubled sine is $best % RMS from sox's"
    frequency=$(stat_of doubled.wav "Rough")
    within "$frequency" 882 2 || fail "rough frequency $frequency, expected 882"
    ;;
  wav_periods | wav_curves_135)
    # An octave up from the stored 441 Hz sine, by its periods or along the pitch curve.
    name=$(echo "$check" | tr _ -)
    "$instrtool" make "$name" made.wav >/dev/null || fail "make $name failed"
    "$instrtool" source "$name" 1 up.wav >/dev/null
    frequency=$(stat_of up.wav "Rough")
    within "$frequency" 882 2 || fail "$name: rough frequency $frequency, expected 882"
    ;;
  serve)
    # Through the servers, with a registry of the check's own.
    export XDG_CONFIG_HOME="$work/config"
    "$instrtool" make two-sources made.wav >/dev/null
    "$instrtool" serve two-sources served.wav
    size=$(stat -c %s served.wav)
    [ $((size % 4)) = 0 ] || fail "the served file is not whole Longs"
    cmp -s <(sox made.wav -t s16 -) <(sox served.wav -t s16 -) ||
      fail "the served samples differ from the made ones"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
