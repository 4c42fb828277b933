// The fundraising chart's backdrop (fundraising.jpg).
#include "ArtGen.h"

namespace artgen {

void MakeFundraisingArt(Output* /*out*/) {}

}  // namespace artgen
