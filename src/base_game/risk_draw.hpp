#pragma once
#include "engine/automat.hpp"

namespace kwiba {

// The one random decision of a ladder's risk: `risiko_gewonnen` 1 won or 2 lost, while Risk is enabled.
// Called by both Risk buttons and by the automatic risk of the three ladders.
void tkvClick_automatik(Automat& a);

}  // namespace kwiba
