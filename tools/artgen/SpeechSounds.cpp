// The speech reception's crowd: boos, applause and cheers.
#include "ArtGen.h"

namespace artgen {

void MakeSpeechSounds(Output* /*out*/) {}

}  // namespace artgen
