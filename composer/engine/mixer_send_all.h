// Bringing the mixing server's copy of every track up to date, and the collection window's
// notice of an edited collection list.
#pragma once

namespace songloom {

// For every track from 1 to TrackCount: its wave, then its data, each sent only when it
// changed since it was last sent.
void Mixer_SendAllTracks();

// The collection window calls it after it removed files or a group; no track needs anything
// then, since every source in use stays in the song's cache.
inline void SourceList_Changed() {}

}  // namespace songloom
