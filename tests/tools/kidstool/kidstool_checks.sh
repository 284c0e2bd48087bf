#!/usr/bin/env bash
# Checks kidstool's files with sox and its pictures pixel by pixel.
# Usage: kidstool_checks.sh CHECK KIDSTOOL   (exit 77: a needed program is missing)
set -euo pipefail
check=$1
kidstool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

need() { command -v "$1" >/dev/null || { echo "$1 is not installed"; exit 77; }; }
fail() { echo "FAIL: $*" >&2; exit 1; }

expect_format() {  # file rate bits channels samples
  local got
  got="$(soxi -r "$1")/$(soxi -b "$1")/$(soxi -c "$1")/$(soxi -s "$1")"
  [ "$got" = "$2/$3/$4/$5" ] || fail "$1 is $got, not $2/$3/$4/$5"
}

# The colour of pixel x,y of a PNG as "r,g,b", read by ffmpeg.
pixel() {
  ffmpeg -loglevel error -i "$1" -vf "crop=1:1:$2:$3" -f rawvideo -pix_fmt rgb24 - |
    od -An -tu1 | tr -s ' ' | sed 's/^ //; s/ $//; s/ /,/g'
}

case $check in
  sine)
    need sox
    "$kidstool" sine beep.wav
    expect_format beep.wav 44100 16 2 8820
    ;;
  convert)
    need sox
    sox -V1 -n -r 22050 -b 16 -c 1 in.wav synth 0.1 sine 440
    "$kidstool" convert in.wav out.wav --rate 44100 --bits 8
    expect_format out.wav 44100 8 1 4410
    "$kidstool" convert in.wav same.wav --rate 0 --bits 0
    expect_format same.wav 44100 16 1 4410
    ;;
  draw)
    need sox
    need ffmpeg
    sox -V1 -n -r 44100 -b 16 -c 2 in.wav synth 0.5 sine 300 vol 0.5
    "$kidstool" draw in.wav pic.png --size 400x120 --view 1 10000 --mark 2000 4000
    [ "$(pixel pic.png 5 3)" = "0,0,160" ] || fail "background is $(pixel pic.png 5 3)"
    [ "$(pixel pic.png 100 3)" = "0,100,0" ] || fail "marked band is $(pixel pic.png 100 3)"
    ;;
  start)
    "$kidstool" start "$work/prog" --bin "$SUITE_BIN_DIR" >out.txt 2>err.txt || fail "start failed"
    grep -qx "SoundStatus: Ready" out.txt || fail "no ready status: $(cat out.txt)"
    grep -qF "Some support files are missing" err.txt || fail "no missing-beat message"
    [ -d "$work/prog/Kids/Songs" ] || fail "no song library made"
    mkdir -p "$work/prog2/Kids/Beats"
    cp "$SUITE_BIN_DIR/Kids/Beats/G_Acoustic Guitar High.wav" "$work/prog2/Kids/Beats/"
    "$kidstool" start "$work/prog2" --bin "$SUITE_BIN_DIR" >out2.txt 2>err2.txt
    [ ! -s err2.txt ] || fail "messages with the first beat present: $(cat err2.txt)"
    grep -q "DirectXInstalled=DirectX-" "$work/prog2/totloom.ini" || fail "no DirectX line"
    ;;
  play)
    need sox
    sox -V1 -n -r 44100 -b 16 -c 2 in.wav synth 0.05 sine 440
    "$kidstool" play in.wav --lead-in 0.1 --bin "$SUITE_BIN_DIR" || fail "play failed"
    ;;
  render_pitch)
    need sox
    sox -V1 -n -r 44100 -b 16 -c 1 beat.wav synth 1 sine 440 vol 0.5
    "$kidstool" render --beat beat.wav --pitch 12 --bin "$SUITE_BIN_DIR" out.wav
    expect_format out.wav 44100 16 2 44100
    freq=$(sox out.wav -n remix 1 stat 2>&1 | awk '/Rough/ {print $3}')
    awk -v f="$freq" 'BEGIN { exit !(f > 862 && f < 898) }' || fail "pitch 12 sounds at $freq Hz"
    ;;
  render_duration)
    need sox
    sox -V1 -n -r 44100 -b 16 -c 1 beat.wav synth 1 sine 440 vol 0.5
    "$kidstool" render --beat beat.wav --duration 200 --bin "$SUITE_BIN_DIR" out.wav
    expect_format out.wav 44100 16 2 88200
    freq=$(sox out.wav -n remix 1 stat 2>&1 | awk '/Rough/ {print $3}')
    awk -v f="$freq" 'BEGIN { exit !(f > 431 && f < 449) }' || fail "duration 200 sounds at $freq Hz"
    ;;
  render_same)
    need sox
    sox -V1 -n -r 44100 -b 16 -c 1 beat.wav synth 0.5 sine 300 vol 0.5
    "$kidstool" render --beat beat.wav --bin "$SUITE_BIN_DIR" out.wav
    sox beat.wav -t raw a.raw
    sox out.wav -t raw b.raw remix 1
    cmp -s a.raw b.raw || fail "pitch 0 and duration 100 changed the beat"
    ;;
  tune_demo)
    "$kidstool" tune-demo inside.QvTun --bin "$SUITE_BIN_DIR" || fail "tune-demo failed"
    [ ! -e inside.QvTunCache ] || fail "a cache file beside a tune with its cycle inside"
    "$kidstool" tune-dump inside.QvTun > inside.txt
    head -4 inside.txt | tr -d '\r' > head.txt
    printf 'Name=inside\nCreatedBy=kidstool\nStepCount=16\nTuneWaveReady=1\n' | cmp -s - head.txt ||
      fail "tune-dump says $(cat inside.txt)"
    grep -qx 'Step 13: On=1 PitchShift=0 Duration=100 Volume=100 Beat=Low' inside.txt ||
      fail "step 13 is not the Low beat: $(cat inside.txt)"
    "$kidstool" tune-dump inside.QvTun --level 1 | grep -qx 'StepCount=0' || fail "level 1 read steps"
    "$kidstool" tune-demo outside.QvTun --outside --bin "$SUITE_BIN_DIR" || fail "tune-demo failed"
    [ -f outside.QvTunCache ] || fail "no cache file beside a tune saved with beats outside"
    "$kidstool" tune-dump outside.QvTun | grep -qx 'TuneWaveReady=1' || fail "the cache was not read"
    cp outside.QvTun copy.QvTun
    "$kidstool" tune-dump copy.QvTun | grep -qx 'TuneWaveReady=0' || fail "a copy has a cycle"
    ;;
  song_demo)
    need sox
    "$kidstool" song-demo demo.QvSng --bin "$SUITE_BIN_DIR" || fail "song-demo failed"
    "$kidstool" song-dump demo.QvSng --bin "$SUITE_BIN_DIR" | tr -d '\r' > dump.txt
    for line in 'TrackCount=3' 'BeatCount=2' 'Title=Demo' 'CreatedBy=kidstool' \
        'Beat 1: Name=Kick Drum Stored=0 Length=17640' 'Beat 2: Name=Hum Stored=1 Length=13230' \
        'Track 1: Kind=0 Painted=32 Tune=Demo Tune StepCount=16' \
        '  Step 3: On=1 PitchShift=3 Duration=100 Volume=100 BeatNo=2' \
        'Track 2: Kind=0 Painted=4 Tune= StepCount=16' 'Track 3: Kind=1 Painted=4 Audio=66150'; do
      grep -qxF "$line" dump.txt || fail "song-dump lacks '$line': $(cat dump.txt)"
    done
    "$kidstool" render demo.QvSng out.wav --bin "$SUITE_BIN_DIR" || fail "render failed"
    [ "$(soxi -r out.wav)/$(soxi -c out.wav)" = "44100/2" ] || fail "out.wav is not 44100 Hz stereo"
    peak=$(sox out.wav -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}')
    awk -v p="$peak" 'BEGIN { exit !(p > 0.05) }' || fail "the rendered song is silent ($peak)"
    ;;
  wma)
    need sox
    need ffmpeg
    sox -V1 -n -r 44100 -b 16 -c 2 in.wav synth 3 sine 440 vol 0.5
    "$kidstool" wma in.wav out.wma --title "My Tune" --creator Kim --bin "$SUITE_BIN_DIR" ||
      fail "wma failed"
    ffprobe -v error -show_entries stream=codec_name,sample_rate,channels:format_tags=title,artist \
      -of default=nw=1 out.wma > probe.txt
    for line in codec_name=wmav2 sample_rate=44100 channels=2 'TAG:title=My Tune' TAG:artist=Kim; do
      grep -qxF "$line" probe.txt || fail "the WMA file lacks $line: $(cat probe.txt)"
    done
    ffmpeg -loglevel error -i out.wma decoded.wav
    seconds=$(soxi -D decoded.wav)
    awk -v s="$seconds" 'BEGIN { exit !(s > 2.95 && s < 3.1) }' || fail "the WMA file lasts $seconds s"
    freq=$(sox decoded.wav -n remix 1 stat 2>&1 | awk '/Rough/ {print $3}')
    awk -v f="$freq" 'BEGIN { exit !(f > 431 && f < 449) }' || fail "the WMA file sounds at $freq Hz"
    # A mono wave is refused before a writer opens.
    sox -V1 -n -r 44100 -b 16 -c 1 mono.wav synth 1 sine 440
    if "$kidstool" wma mono.wav mono.wma --bin "$SUITE_BIN_DIR" 2>err.txt; then
      fail "a mono wave was written"
    fi
    grep -qF "This WMA Writer can write only stereo wave file" err.txt || fail "$(cat err.txt)"
    [ ! -e mono.wma ] || fail "a refused wave left a file"
    ;;
  record)
    need sox
    # The disk driver's microphone: three seconds of a stereo file, read in real time.
    sox -V1 -n -r 44100 -b 16 -c 2 -t s16 mic.raw synth 3 sine 440 sine 660 vol 0.5
    sox -t s16 -r 44100 -c 2 mic.raw -t s16 left.raw remix 1
    sox -t s16 -r 44100 -c 2 mic.raw -t s16 right.raw remix 2
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=mic.raw SDL_DISKAUDIOFILE=speaker.raw \
      "$kidstool" record 1 l.raw r.raw --bin "$SUITE_BIN_DIR" > out.txt 2>/dev/null ||
      fail "record failed: $(cat out.txt)"
    [ "$(stat -c %s l.raw)" -ge 88200 ] || fail "l.raw holds $(stat -c %s l.raw) bytes"
    cmp -s -n 88200 l.raw left.raw || fail "l.raw is not the microphone's left channel"
    cmp -s -n 88200 r.raw right.raw || fail "r.raw is not the microphone's right channel"
    # No capture device: the library's refusal is printed and the status is 1.
    if SDL_AUDIODRIVER=none "$kidstool" record 1 a.raw b.raw --bin "$SUITE_BIN_DIR" > none.txt; then
      fail "a recording without a device succeeded"
    fi
    grep -qx "Service02: 0" none.txt || fail "no library result: $(cat none.txt)"
    ;;
  mail)
    # An xdg-email that writes its arguments down and ends with the status of $MAILER_STATUS.
    mkdir bin
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/arguments"\nexit "${MAILER_STATUS:-0}"\n' \
      "$work" > bin/xdg-email
    chmod +x bin/xdg-email
    PATH="$work/bin:$PATH" "$kidstool" mail "My Song" "Listen to this" "$work/My Song.wma" \
      --bin "$SUITE_BIN_DIR" > out.txt || fail "mail failed: $(cat out.txt)"
    grep -qx "Qv0Service02: 1" out.txt || fail "$(cat out.txt)"
    printf -- '--subject\nMy Song\n--body\nListen to this\n--attach\n%s\n' "$work/My Song.wma" |
      cmp -s - arguments || fail "xdg-email got: $(cat arguments)"
    if MAILER_STATUS=3 PATH="$work/bin:$PATH" "$kidstool" mail S B F --bin "$SUITE_BIN_DIR" \
        > refused.txt; then
      fail "a refused mail gave status 0"
    fi
    grep -qx "Qv0Service02: 0" refused.txt || fail "$(cat refused.txt)"
    ;;
  song_old)
    # Songs of versions 1.1 and 1.0, which the program reads but no longer writes: beats stored
    # whole (1.1) or named from the beat library, tunes stored whole (1.1) or star tunes.
    mkdir -p bin/Kids
    ln -s "$SUITE_BIN_DIR/Kids/Beats" bin/Kids/Beats
    cp -r "$SUITE_FIXTURES/kids/Stars" bin/Kids/Stars
    ln -s "$SUITE_BIN_DIR"/libsoundhatch4.so "$SUITE_BIN_DIR"/libsoundhatch5.so bin/
    "$kidstool" song-dump "$SUITE_FIXTURES/kids/Songs/Old11.QvSng" --bin bin | tr -d '\r' > v11.txt ||
      fail "song-dump of a version 1.1 song failed"
    for line in 'TrackCount=3' 'BeatCount=2' 'Title=Old' 'Beat 1: Name=Own Stored=1 Length=20' \
        'Beat 2: Name=Kick Drum Stored=0 Length=17640' \
        'Track 1: Kind=0 Painted=2 Tune=Stored StepCount=2' \
        '  Step 1: On=1 PitchShift=2 Duration=100 Volume=90 BeatNo=1' \
        'Track 2: Kind=0 Painted=2 Tune=Sun StepCount=3' \
        '  Step 1: On=1 PitchShift=2 Duration=100 Volume=100 BeatNo=2' \
        'Track 3: Kind=1 Painted=2 Audio=16'; do
      grep -qxF "$line" v11.txt || fail "song-dump of 1.1 lacks '$line': $(cat v11.txt)"
    done
    "$kidstool" song-dump "$SUITE_FIXTURES/kids/Songs/Old10.QvSng" --bin bin | tr -d '\r' > v10.txt ||
      fail "song-dump of a version 1.0 song failed"
    for line in 'TrackCount=2' 'BeatCount=1' 'Title=Oldest' \
        'Beat 1: Name=Kick Drum Stored=0 Length=17640' \
        'Track 1: Kind=0 Painted=2 Tune=Sun StepCount=3' \
        '  Step 2: On=1 PitchShift=0 Duration=0 Volume=100 BeatNo=1' \
        'Track 2: Kind=1 Painted=2 Audio=16'; do
      grep -qxF "$line" v10.txt || fail "song-dump of 1.0 lacks '$line': $(cat v10.txt)"
    done
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
