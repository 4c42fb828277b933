// The events' and the attacks' pictures.
#include "ArtGen.h"

namespace artgen {

void MakeEventArt(Output* /*out*/) {}

}  // namespace artgen
