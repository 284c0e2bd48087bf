#!/usr/bin/env bash
# Checks wavetool against WAVE files made and read by sox and ffmpeg.
# Usage: wavetool_checks.sh CHECK WAVETOOL   (exit 77: a needed program is missing)
set -euo pipefail
check=$1
wavetool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

need() { command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }; }
fail() { echo "FAIL: $*" >&2; exit 1; }

# sox's encoding name for a sample size: 8-bit WAVE samples are unsigned.
encoding() { [ "$1" = 8 ] && echo unsigned-integer || echo signed-integer; }

# Format, length and every sample of two files must agree.
same_wave() {
  for field in -r -b -c -s; do
    [ "$(soxi "$field" "$1")" = "$(soxi "$field" "$2")" ] || fail "$1 and $2 differ in soxi $field"
  done
  sox "$1" -t raw a.raw && sox "$2" -t raw b.raw
  cmp -s a.raw b.raw || fail "samples of $1 and $2 differ"
}

expect_format() {  # file rate bits channels samples
  [ "$(soxi -r "$1")/$(soxi -b "$1")/$(soxi -c "$1")/$(soxi -s "$1")" = "$2/$3/$4/$5" ] ||
    fail "$1 is $(soxi -r "$1")/$(soxi -b "$1")/$(soxi -c "$1")/$(soxi -s "$1"), not $2/$3/$4/$5"
}

expect_refusal() {  # message, then wavetool arguments
  local message=$1
  shift
  if "$wavetool" "$@" 2>err.txt; then fail "wavetool $* succeeded"; fi
  grep -qF -- "$message" err.txt || fail "wavetool $*: expected '$message', got '$(cat err.txt)'"
}

case $check in
  sox_copy)
    need sox
    for rate in 11025 22050 44100; do
      for bits in 8 16; do
        for channels in 1 2; do
          sox -V1 -r $rate -n -b $bits -c $channels -e "$(encoding $bits)" in.wav synth 0.2 whitenoise
          "$wavetool" copy in.wav out.wav || fail "copy of $rate/$bits/$channels"
          same_wave in.wav out.wav
        done
      done
    done
    ;;
  ffmpeg_copy)
    need sox
    need ffmpeg
    for rate in 11025 22050 44100; do
      for codec in pcm_u8 pcm_s16le; do
        for channels in 1 2; do
          ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=0.2" \
            -ar $rate -ac $channels -c:a $codec in.wav
          grep -q LIST in.wav || fail "ffmpeg wrote no LIST chunk"
          "$wavetool" copy in.wav out.wav || fail "copy of $rate/$codec/$channels"
          same_wave in.wav out.wav
          rm in.wav
        done
      done
    done
    ;;
  convert)
    need sox
    sox -V1 -r 11025 -n -b 8 -c 1 -e unsigned-integer low.wav synth 0.1 sine 500
    "$wavetool" convert low.wav high.wav --rate 44100 --bits 16 --channels 2
    expect_format high.wav 44100 16 2 $((4 * $(soxi -s low.wav)))
    sox -V1 -r 44100 -n -b 16 -c 2 high2.wav synth 1001s sine 500
    "$wavetool" convert high2.wav low2.wav --rate 11025 --bits 8 --channels 1
    expect_format low2.wav 11025 8 1 250
    ;;
  pitch)
    need sox
    sox -V1 -r 44100 -n -b 16 -c 1 one_second.wav synth 44100s sine 440
    "$wavetool" pitch one_second.wav up.wav --semitones 7
    expect_format up.wav 44100 16 1 29433
    "$wavetool" pitch one_second.wav down.wav --semitones -12
    expect_format down.wav 44100 16 1 88198
    ;;
  click)
    need sox
    for spec in 11025:66 22050:132 44100:265; do
      rate=${spec%:*}
      for bits in 8 16; do
        for channels in 1 2; do
          "$wavetool" click click.wav --rate $rate --bits $bits --channels $channels
          expect_format click.wav $rate $bits $channels ${spec#*:}
        done
      done
    done
    ;;
  refusals)
    need sox
    fixtures=$SUITE_FIXTURES/wave
    expect_refusal "No wave Data found in file" copy "$fixtures/too_short.wav" out.wav
    expect_refusal "The String 'Data' - is not found" copy "$fixtures/no_data_chunk.wav" out.wav
    sox -V1 -r 48000 -n -b 16 -c 1 r48000.wav synth 0.01 sine 440
    expect_refusal "Sampling rate ( 48000) not supported" copy r48000.wav out.wav
    sox -V1 -r 44100 -n -b 24 -c 1 b24.wav synth 0.01 sine 440
    expect_refusal "Bits per sample not supported" copy b24.wav out.wav
    expect_refusal "File not found" copy missing.wav out.wav
    expect_refusal "usage:" copy only_one_path.wav
    expect_refusal "usage:" pitch in.wav out.wav --semitones seven
    # A file cut short reads the frames it still holds.
    sox -V1 -r 22050 -n -b 16 -c 2 whole.wav synth 1000s sine 440
    head -c $((44 + 4 * 600 + 3)) whole.wav > cut.wav
    "$wavetool" copy cut.wav out.wav
    expect_format out.wav 22050 16 2 600
    # A failed write leaves the old file as it was.
    echo "old" > kept.wav
    expect_refusal "Silent or Zero size wave found" copy "$fixtures/zero_frames.wav" kept.wav
    [ "$(cat kept.wav)" = "old" ] || fail "a refused write changed the old file"
    ;;
  effect)
    need sox
    sox -V1 -r 22050 -n -b 16 -c 2 in.wav synth 0.5 sine 300 sine 2000 gain -3
    printf 'Effect=Reverse\nRange=10,80\n' > reverse.set
    "$wavetool" effect in.wav once.wav --set reverse.set
    "$wavetool" effect once.wav twice.wav --set reverse.set
    same_wave in.wav twice.wav
    printf 'Effect=Equalizer\nLevels=0,0,0,0,0,0\n' > flat.set
    "$wavetool" effect in.wav flat.wav --set flat.set
    same_wave in.wav flat.wav
    printf '# fade in\nEffect=VolPan\nColumns=1:-50:0, 100:20:-10\n' > volpan.set
    "$wavetool" effect in.wav volpan.wav --set volpan.set
    expect_format volpan.wav 22050 16 2 11025
    printf 'Effect=Wow\nUsePercent=50\nFreqStyle=3\nAmpStyle=2\nMinFreq=50\nMaxFreq=900\n' > wow.set
    "$wavetool" effect in.wav wow.wav --set wow.set
    expect_format wow.wav 22050 16 2 11025
    printf 'Effect=Echo\nEntries=0.25:0.1:3:70:0:60\n' > echo.set
    "$wavetool" effect in.wav echo.wav --set echo.set
    expect_format echo.wav 22050 16 2 $((9922 + 11025))  # last start 0.45 s x 22050, rounded to even
    printf 'Effect=Echo\nEntries=0.1:0.05:8\n' > short.set
    expect_refusal "line 2: cannot read" effect in.wav out.wav --set short.set
    printf 'Effect=Chorus\n' > chorus.set
    expect_refusal "unknown effect 'Chorus'" effect in.wav out.wav --set chorus.set
    expect_refusal "File not found" effect in.wav out.wav --set missing.set
    printf 'Effect=Equalizer\nLevels=1,2,3\nBandCount=60\n' > wide.set
    expect_refusal "more bands than the equaliser editor allows" effect in.wav out.wav --set wide.set
    "$wavetool" --help | grep -q "Entries=FirstDelay:NextDelay" || fail "--help tells no set file form"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
