#pragma once
// The four places of every level that alarmed people run to, picked by a draw of 1 to 999
// (a quarter each). The person of the danger zones and the person of the kill-target
// levels share three of them; their second quarter differs.
#include "platform/core/Vector3.h"

namespace sj::people {

// The draw both kinds make: 1 to 999.
int drawFlightRoll();

// Where a person with a danger zone (Controller) runs for the roll `r`.
Vector3 controllerFlightPoint(int r);
// Where a person of the kill-target levels (AIScript_Quarv) runs for the roll `r`.
Vector3 killTargetFlightPoint(int r);

}  // namespace sj::people
