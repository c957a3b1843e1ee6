/*
 * Builds the store's schema from the saved fields marked local.
 */
#include "core/saved_fields.hpp"
#include "platform/store/file_store.hpp"

namespace kwiba::store {

Schema keptFieldSchema() {
  Schema schema;
  for (const SavedField& f : savedFields())
    if (f.local) {
      // The number rule refers to f itself, so the elements of savedFields() must outlive the
      // schema.
      if (f.kind == SavedKind::text)
        schema.emplace(f.name(), ValueKind::text);
      else
        schema.emplace(f.name(), KeyRule(ValueKind::number, [&f](double held) { return uncountable(f, held); }));
    }
  return schema;
}

}  // namespace kwiba::store
