// File helpers of the children's composer: existence, deletion, temporary names, file-name
// cleaning, free disk space, file stamps and the library paths of names read from files.
#pragma once

#include <cstdint>
#include <string>

namespace totloom {

// False for an empty or blank path; otherwise true for an ordinary file (a folder of that name
// counts as absent).
bool FileExists(const std::string& path);
// Deletes the file when FileExists finds it; true when afterwards no such file is there (also
// for an empty path).
bool DeleteFileIfExists(const std::string& path);
// TempFolder + "/QvkTmp" + n + "." + extension for the smallest n from 1 whose file does not
// exist; the files met on the way are deleted where they can be (leftovers of earlier runs).
std::string MakeTempFileName(const std::string& extension);
// Replaces each . / \ : * ? " < > by "_".
void MakeValidFileName(std::string& name);
// Bytes free to the user on the file system of TempFolder; 0 when it cannot be asked.
uint64_t GetFreeDiskSpace();
// The file's modification time as "mm/dd/yyyy,hh:mm:ss"; empty when it cannot be examined.
std::string FileStampText(const std::string& path);
// The path of the library file folder + name + extension, the name's letter case not mattering;
// empty when there is no such file. A name holding "/" or NUL finds nothing, so a name read from
// a song or tune never reaches outside the library.
std::string LibraryFile(const std::string& folder, const std::string& name,
                        const std::string& extension);

}  // namespace totloom
