// The speeches' pictures: the soundbyte banner, the speech card and each voter group's headshot.
#include "ArtGen.h"

namespace artgen {

void MakeSpeechArt(Output* /*out*/) {}

}  // namespace artgen
