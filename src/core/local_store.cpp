#include "core/local_store.hpp"

namespace kwiba {

void restore_local_store(Automat&) {}
void save_local_store(Automat&) {}

}  // namespace kwiba
