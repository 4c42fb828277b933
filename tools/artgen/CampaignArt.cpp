// The campaign add-on's stunt sprites and donor faces.
#include "ArtGen.h"

namespace artgen {

void MakeCampaignArt(Output* /*out*/) {}

}  // namespace artgen
