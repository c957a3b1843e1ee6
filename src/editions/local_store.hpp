#pragma once
#include <functional>
#include <string>

#include "engine/automat.hpp"

namespace kwiba {

// Receives one line for each stored value that the restore could not take as it stood.
using StoreWarning = std::function<void(const std::string& message)>;

// Step 2: the kept fields from the local store "kwiba", when it holds a saved game. Warnings go to
// standard error.
void restore_local_store(Automat& a);
void restore_local_store(Automat& a, const StoreWarning& warn);
// Step 33: the kept fields into the local store, flushed.
void save_local_store(Automat& a);

}  // namespace kwiba
