// The focus group's arrows and the blue circle icon.
#include "ArtGen.h"

namespace artgen {

void MakeVoterArt(Output* /*out*/) {}

}  // namespace artgen
