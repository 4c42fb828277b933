// The polls' key swatch (polls_key.dds) and the white arrow (arrow_white.dds).
#include "ArtGen.h"

namespace artgen {

void MakePollsArt(Output* /*out*/) {}

}  // namespace artgen
