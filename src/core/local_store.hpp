#pragma once
#include "core/automat.hpp"

namespace kwiba {

// Step 2: the kept fields from the local store "kwiba", when it holds a saved game.
void restore_local_store(Automat& a);
// Step 33: the kept fields into the local store, flushed.
void save_local_store(Automat& a);

}  // namespace kwiba
