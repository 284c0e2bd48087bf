// Files removed when the program is ended by SIGTERM, SIGINT or SIGHUP: the new files of
// replacing writes, which would otherwise stay beside their targets for good.
//
// Threads cross here. The table of armed files is process-wide: any thread that writes a file
// arms and disarms its entries, and the handler, which may run on any thread at any moment,
// reads them. Each entry is a fixed buffer behind one lock-free atomic word (its state and a
// count of its uses), so the handler needs no lock and no allocation. It removes only a name
// that is whole and still armed: it copies the name, then checks that the word did not change
// meanwhile. A name is armed before its file is made, the file is made exclusively, and the
// handler waits for a file being made to exist (or not) before it looks, so it never removes a
// file another program holds under that name and never misses one made in that moment; no file
// is begun once it has started. It removes only files this process made: a child started by
// fork leaves its parent's files alone. It does only what a handler may (atomic loads, unlink,
// a short poll, sigaction, then the signal's default action through raise). A program that set
// its own action for one of these signals, or ignores it, keeps that action: the file is then
// left to the writer, as the program goes on.
#pragma once

namespace platform {

// Makes a new file from the pattern in name, whose last six characters "XXXXXX" become random
// letters and digits (name then holds the file's name), created exclusively with mode 0600, and
// arms its removal: if one of the three signals ends the program before Disarm, the file is
// removed first, whichever thread the signal is taken on. Gives the file's descriptor (-1 when
// it could not be made, errno saying why) and sets entry to the armed entry, or to -1 when the
// name is too long or the table is full (the file is then written without this guard).
int MakeArmedFile(char* name, int& entry);
// The file's fate is the writer's again (renamed into place or removed by it). -1 does nothing.
void DisarmRemovalOnSignal(int entry);
// Both wait for the end instead of returning while the handler is ending the program on another
// thread: the handler may have removed the file under the writer, and a failure it reported, or
// a write that went on, could end the program its own way before every file is gone.

}  // namespace platform
