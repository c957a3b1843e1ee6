#include "core/fields.hpp"
#include "platform/store/file_store.hpp"

namespace kwiba::store {

Schema keptFieldSchema() {
  Schema schema;
  for (const Field& f : fields()) {
    if (!f.kept) continue;
    schema[std::string(f.name)] =
        f.type == FieldType::text || f.type == FieldType::optionalText ? ValueKind::text : ValueKind::number;
  }
  return schema;
}

}  // namespace kwiba::store
