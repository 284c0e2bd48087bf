// The files of a library folder, as a file list control shows them (names ending in one
// extension, letter case not counting, in alphabetical order ignoring case), and the display
// order the child gave the library, kept in section "SortOrder" of its order file.
#pragma once

#include <string>
#include <vector>

namespace totloom {

// The names (without the folder) of the ordinary files of the folder whose names end in the
// extension (".QvTun"), ignoring case; none for a missing folder.
std::vector<std::string> ListLibraryFiles(const std::string& folder, const std::string& extension);

// Sorts the names by their places in the order file (a name without one after the others):
// neighbours swap until a pass swaps none, so equal places keep the names' order.
void SortByLibraryOrder(std::vector<std::string>& names, const std::string& order_path);
// Writes the order: the section emptied, then each name at its place 1..n. A name that is
// empty is passed over, as its empty key would empty the section again.
void WriteLibraryOrder(const std::vector<std::string>& names, const std::string& order_path);

}  // namespace totloom
