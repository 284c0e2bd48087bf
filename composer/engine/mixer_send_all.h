// Bringing the mixing server's copy of every track up to date, and the collection window's
// notice of an edited collection list.
#pragma once

#include "platform/progress_view.h"

namespace songloom {

class LocalMixerClass;
class SongRender;

// For every track from 1 to TrackCount: its wave, then its data, each sent only when it
// changed since it was last sent; in one render of the song.
void Mixer_SendAllTracks();
// The same within a render of the song under way.
void Mixer_SendAllTracks(SongRender& Render);

// Hands the whole song to the mixer as a new song: ResetAll, FormatChanged, then per track
// TrackClone, SourceWavChanged (not forced) and TrackDataChanged, which send whatever the
// stamps are; with a progress view, the status " Processing Track t/n" before each track.
void Mixer_RegisterSong(LocalMixerClass& Mixer, platform::ProgressView* Progress);
// The same with LocalMixer: the song registered again after New, Open and Merge.
void Mixer_RefreshSong(platform::ProgressView* Progress);

// The collection window calls it after it removed files or a group; no track needs anything
// then, since every source in use stays in the song's cache.
inline void SourceList_Changed() {}

}  // namespace songloom
