// The renderer benchmarks' song, rendered and held by a real mixing server (the blendrick
// program of this build), as the composer holds a song it has opened.
#pragma once

namespace songloom {

// 16-bit stereo output at 44100 Hz; Song is the renderer benchmarks' song with its timing
// derived; LocalMixer a new server with every track registered and sent.
void HoldRendererBenchSong();

}  // namespace songloom
