// The tutorial's advisor (advisor.dds).
#include "ArtGen.h"

namespace artgen {

void MakeAdvisorArt(Output* /*out*/) {}

}  // namespace artgen
