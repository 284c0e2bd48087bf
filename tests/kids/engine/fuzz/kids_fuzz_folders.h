// The children's engine's folders for its fuzz entries: the program folder is the entry's own
// folder, so the libraries hold what the input of the moment put there.
#pragma once

void UseFuzzFolderAsProgramFolder();
