// Files removed when the program is ended by SIGTERM, SIGINT or SIGHUP: the new files of
// replacing writes, which would otherwise stay beside their targets for good.
//
// Threads cross here. The table of armed files is process-wide: any thread that writes a file
// arms and disarms its entries, and the handler, which may run on any thread at any moment,
// reads them. Each entry is a fixed buffer behind one lock-free atomic state, so the handler
// needs no lock and no allocation; it does only what a handler may (unlink, then the signal's
// default action). A program that set its own action for one of these signals, or ignores it,
// keeps that action: the file is then left to the writer, as the program goes on.
#pragma once

namespace platform {

// Creates a file from the mkstemp pattern in name (which becomes the file's name) and arms its
// removal: if one of the three signals ends the program before Disarm, the file is removed
// first. The handlers are installed before the file is made, and the signals held back on this
// thread until it is armed, so a signal taken on this thread while the file is made ends the
// program only once it can remove the file (one taken on another thread in that moment leaves
// it). Gives the file's descriptor (-1 when it could not be made, errno saying why) and sets
// entry to the armed entry, or to -1 when the name is too long or the table is full (the file is
// then written without this guard).
int MakeArmedFile(char* name, int& entry);
// The file's fate is the writer's again (renamed into place or removed by it). -1 does nothing.
void DisarmRemovalOnSignal(int entry);

}  // namespace platform
