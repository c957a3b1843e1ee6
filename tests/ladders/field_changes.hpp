#pragma once
// Which state fields a run of steps wrote: the fields whose value differs from a snapshot taken before.

#include <string>
#include <vector>

#include "engine/fields.hpp"

namespace kwiba::testing {

// The names of the fields that differ, in the order of the field table.
inline std::vector<std::string> changedFields(const State& before, const State& after) {
  std::vector<std::string> out;
  for (const Field& f : fields())
    if (formatField(before, f) != formatField(after, f)) out.emplace_back(f.name);
  return out;
}

}  // namespace kwiba::testing
