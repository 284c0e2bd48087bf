// PlayDllClass's members by slot number, as its clients call them.
#include <span>

#include "player_server/play_dll_class.h"
#include "player_server/play_image_state.h"
#include "player_server/player_interface.h"

namespace playwick {

using namespace platform;

namespace {

// Positions 1 onward of an array: samples from 1, whatever its lower bound; nothing when it
// has no position 1.
std::span<const int16_t> FromPositionOne(const BoundedArray<int16_t>& samples) {
  const int64_t count = samples.Upper();
  // An array that ends before position 1 or begins after it gives an empty span, which also keeps
  // the offset below from going negative.
  if (count < 1 || samples.Lower > 1) return {};
  return {samples.Items.data() + (1 - samples.Lower), static_cast<std::size_t>(count)};
}

}  // namespace

// Turns a member number and its argument list into a call; members without a result return an
// empty Value.
Value PlayDllClass::Invoke(int32_t member, ArgList& args) {
  switch (member) {
    case PlayDllMember_DxObj:
      // DxObj writes the chosen player, or -1, back into the argument itself, which is how the
      // caller learns it.
      DxObj(ArgAs<int32_t>(args, 0));
      return {};
    case PlayDllMember_LoopPlayOnLet:
      // This is the process-wide flag, so the change reaches every PlayDllClass object in the
      // process.
      LoopPlay_ON = ArgAs<bool>(args, 0);
      return {};
    case PlayDllMember_LoopPlayOnGet:
      return LoopPlay_ON;
    case PlayDllMember_LoopDelayLet:
      LoopDelay = ArgAs<int32_t>(args, 0);
      return {};
    case PlayDllMember_LoopDelayGet:
      return LoopDelay;
    case PlayDllMember_GetLastPlayedStream: {
      BoundedArray<int32_t>& Ans = ArgAs<BoundedArray<int32_t>>(args, 0);
      Ans.Lower = 0;
      GetLastPlayedStream(Ans.Items);
      return {};
    }
    case PlayDllMember_StopPlay:
      StopPlay();
      return {};
    case PlayDllMember_WriteWaveMemo:
      return WriteWaveMemo(ArgAs<int32_t>(args, 0), ArgAs<int32_t>(args, 1),
                           ArgAs<int32_t>(args, 2), ArgAs<int32_t>(args, 3),
                           FromPositionOne(ArgAs<BoundedArray<int16_t>>(args, 4)),
                           FromPositionOne(ArgAs<BoundedArray<int16_t>>(args, 5)),
                           ArgAs<bool>(args, 6), ArgAs<bool>(args, 7));
    case PlayDllMember_RePlay:
      RePlay();
      return {};
    default:
      // An unknown number raises an error, so it cannot be mistaken for a member that returns
      // nothing.
      throw AppError(ErrorNumber::InvalidProcedureCall);
  }
}

}  // namespace playwick
