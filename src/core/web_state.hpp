#pragma once
// What the web edition keeps beside the state fields between its steps, replies and saves.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/url_encoding.hpp"

namespace kwiba {

class Automat;

struct WebEdition {
  // Set at the check that sees the status "ok": from then on load replies and errors are ignored.
  bool loadAccepted = false;
  // Set when the load has failed (a request that failed, the 41st check, a state the machine cannot
  // count): the machine has halted, and it is said once.
  bool loadFailed = false;
  // Requests hold it weakly, so that a reply to a machine that is gone reaches nobody.
  std::shared_ptr<Automat*> self;
  // The save's variables as the state stood at the last bookkeeping pass.
  std::vector<web::Variable> saveState;
  // Load reply fields (by number) and faults already logged, each once a run.
  std::uint32_t loggedFields = 0;
  bool loggedMalformedReply = false;
};

}  // namespace kwiba
