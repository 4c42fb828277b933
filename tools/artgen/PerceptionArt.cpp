// The perceptions' and the spin's pictures and sounds.
#include "ArtGen.h"

namespace artgen {

void MakePerceptionArt(Output* /*out*/) {}

}  // namespace artgen
