#include "core/saved_fields.hpp"
#include "platform/store/file_store.hpp"

namespace kwiba::store {

Schema keptFieldSchema() {
  Schema schema;
  for (const SavedField& f : savedFields())
    if (f.local) schema[std::string(f.name())] = f.kind == SavedKind::text ? ValueKind::text : ValueKind::number;
  return schema;
}

}  // namespace kwiba::store
