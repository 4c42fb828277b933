// The finance window's textured pie disc (money_pie.dds).
#include "ArtGen.h"

namespace artgen {

void MakeFinanceArt(Output* /*out*/) {}

}  // namespace artgen
