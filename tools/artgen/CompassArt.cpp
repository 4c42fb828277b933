// Each mission's marker on the political compass.
#include "ArtGen.h"

namespace artgen {

void MakeCompassArt(Output* /*out*/) {}

}  // namespace artgen
