// The threat bars and the extremist mark.
#include "ArtGen.h"

namespace artgen {

void MakeThreatArt(Output* /*out*/) {}

}  // namespace artgen
