// The edited track handed to the mixing server.
#pragma once

namespace songloom {

// Renders the current track again where it changed and sends it to the mixing server, as every
// edit in the editor ends. A failure (a server that has gone) is shown and the edit stands: the
// editor's command goes on instead of the error ending the program.
void CurrentTrack_Send();

}  // namespace songloom
