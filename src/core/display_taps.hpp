#pragma once
#include "core/automat.hpp"
#include "core/panel.hpp"
#include "core/program.hpp"

namespace kwiba {

// The credit and the coin-store display; the click goes to the display's one child.
extern const std::array<ClickTarget, 2> kDisplayTaps;

// The tap targets over the credit and the coin-store display: each attaches its handler to its child at
// its own first clip step.
void install_display_taps(Program& p);

// A tap on the credit display moves 1.00 into the coin store, when the credit holds it.
void tkv_coins2(Automat& a);
// A tap on the coin-store display asks step 33 for the payout.
void tkv_munz(Automat& a);

}  // namespace kwiba
