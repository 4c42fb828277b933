// The cabinet's own pictures: the empty post's face.
#include "ArtGen.h"

namespace artgen {

void MakeCabinetArt(Output* /*out*/) {}

}  // namespace artgen
