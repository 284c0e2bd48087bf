// What the decoder's test window works on, seen without any window type: the values of the
// command line, the batch run over the current work and the end of the client. The window
// lives in the decoder's window library; the program itself never opens it.
#pragma once

#include "decoder/file_list.h"
#include "platform/progress_view.h"

class QWidget;

namespace spindrel {

using namespace platform;

class TestFrmHost {
 public:
  virtual ~TestFrmHost() = default;
  // InstrumentFile, TargetFolder and Password of the command line.
  virtual CommandLineValues& Values() = 0;
  // GenerateWaveFiles over the current FileList.
  virtual void GenerateWaveFiles() = 0;
  // TerminateDll on the client, which is then released.
  virtual void TerminateClient() = 0;
};

// The host over the program's own work and client.
class BatchTestFrmHost final : public TestFrmHost {
 public:
  // Both must outlive the host.
  BatchTestFrmHost(DecodeWork& work, ProgressView& progress) : work_(work), progress_(progress) {}

  CommandLineValues& Values() override { return work_.Given; }
  void GenerateWaveFiles() override;
  void TerminateClient() override;

 private:
  DecodeWork& work_;
  ProgressView& progress_;
};

// The function the decoder's window library exports under this name: opens the test window on
// the host, which must outlive it, and returns it shown. The window deletes itself when closed.
inline constexpr char kOpenTestFrm[] = "OpenTestFrm";
using OpenTestFrmFunction = QWidget*(TestFrmHost& host);

}  // namespace spindrel
