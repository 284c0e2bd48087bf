// The test window's host over the batch run.
#include "decoder/test_frm_host.h"

#include "decoder/batch_run.h"
#include "decoder/loc_instr_dll_cls.h"

namespace spindrel {

void BatchTestFrmHost::GenerateWaveFiles() {
  spindrel::GenerateWaveFiles(work_, progress_);
}

void BatchTestFrmHost::TerminateClient() {
  if (InstrumentClient) InstrumentClient->TerminateDll();
  InstrumentClient.reset();
}

}  // namespace spindrel
