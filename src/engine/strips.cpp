/*
 * Holds the default strips that each new State copies into its walze_1 to walze_3 and feld_mitte;
 * the views point at string literals, so the copies stay valid.
 */
#include "engine/state.hpp"

namespace kwiba {

// All 24 places need an entry: a shorter list would still compile and leave empty texts at its
// end.
const Strip kWalze1 = {"krone", "krone", "70", "30", "310", "krone", "90", "30", "50", "krone", "180", "30",
                       "40", "30", "150", "krone", "70", "30", "50", "krone", "370", "50", "30", "40"};
const Strip kWalze2 = {"70", "310", "krone_s", "50", "40", "30", "50g", "30", "150", "30", "40", "50",
                       "90", "370", "krone", "50", "40", "50", "101010", "50", "180", "30", "40", "50"};
const Strip kWalze3 = {"krone", "krone", "30", "70", "40", "50", "30", "90", "310", "40", "30", "150",
                       "180", "30", "70", "40", "50", "30", "90", "370", "30", "40", "50", "30"};
const Strip kFeldMitte = {"gold", "0", "gold", "0", "gold", "0", "gold", "0", "gold", "0", "gold", "0",
                          "gold", "0", "gold", "0", "gold", "0", "gold", "0", "gold", "0", "gold", "0"};

}  // namespace kwiba
