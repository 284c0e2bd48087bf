// The decoder's batch run: the two servers registered, the client created, every instrument of
// every listed file made and written as a wave file, and everything undone again.
#pragma once

#include <cstdint>
#include <string>

#include "decoder/file_list.h"
#include "platform/progress_view.h"
#include "wave_core/long_lst.h"

namespace spindrel {

using namespace platform;
using namespace wavecore;

// Registers (true) the playing server and then the instrument-making server from the program's
// folder, or unregisters them (false) in the reverse order, waiting for each to end. A server
// that cannot be run, fails or runs too long shows "Error registering decoder Dll" and ends the
// step.
void RegisterComponents(bool Register, ProgressView& progress);

// Makes and writes the waves of every entry; each problem shows its message and the run goes on.
// True when every instrument of every entry was written.
bool GenerateWaveFiles(const DecodeWork& work, ProgressView& progress);

// Checks the file name and loads the file into LoadedInstruments; true when it holds at least
// one instrument. A refusal shows its message.
bool LoadInstrumentFile(const std::string& Path, ProgressView& progress);

// Has the component make instrument InstrumentNo of LoadedInstruments and writes its image to
// Path, replacing an old file only when the new one is whole. True when written; otherwise
// "Error saving the wav file" with the path and the reason, and nothing is written.
bool WriteInstrumentWave(int32_t InstrumentNo, const std::string& Path);

// The step text of instrument j of count, of entry i of file_count:
// " Sample 03/12 (Set 1/2), File name: " and the file name.
std::string SampleStatus(int32_t j, int32_t count, int32_t i, int32_t file_count,
                         const std::string& file_name);

// The prefix, the instrument's name and ".wav", a "/" or NUL of either made "_": a name from
// the file never leaves the target folder.
std::string WaveFileName(const std::string& prefix, const std::string& name);

// True when the list holds a whole RIFF WAVE image from its first byte: at least 45 bytes, the
// "RIFF", "WAVE", "fmt " and "data" tags in place and both sizes within the list.
bool IsWholeImage(const LongLst& list);

// The whole program after start-up. Exit status 0 when every wave was written (also when there
// was nothing to do), else 1.
int Main(const std::string& command_line, ProgressView& progress);

}  // namespace spindrel
