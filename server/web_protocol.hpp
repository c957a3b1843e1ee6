#pragma once
// What the machine's web edition asks of its server at /kwiba/kwiba.php: a load (the variable kundenid)
// or a save (kundenid, the variables of the core's saved fields and sending=ok), both URL-encoded into
// the query, and the load reply `daten`, the saved values as ";"-separated fields at their places.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/saved_fields.hpp"

namespace kwiba::server {

// The saved fields a save carries as values, in the order of the core's table: all but the kundenid,
// which is the request's own. Each is stored in the column of its field's name.
std::span<const SavedField* const> storedFields();

using SavedValue = std::variant<double, std::string>;

// A customer's saved state: values in the order of storedFields(), without the fields' biases.
struct Spielstand {
  std::string kundenid;
  std::vector<SavedValue> values;
};

// The state of a customer the server has never seen: the machine's own defaults.
Spielstand newSpielstand(std::string kundenid);

struct LoadRequest {
  std::string kundenid;
};
struct SaveRequest {
  Spielstand stand;
};
struct BadRequest {
  std::string why;
};
using Request = std::variant<LoadRequest, SaveRequest, BadRequest>;

// The request's variables, decoded; their order has no meaning.
using Variables = std::vector<std::pair<std::string, std::string>>;

// A request with a sending variable is a save; every other one a load. Unknown, doubled or missing
// variables, numbers that are not plain decimals (plain_decimal.hpp) in their range, and texts that
// are over-long, not UTF-8 or hold a control character make it bad.
Request readRequest(const Variables& variables);

// The request of a query as it came ("a=1&b=2", still URL-encoded): every variable as it stands, so
// that a doubled one is seen however alike its two values are.
Request readQuery(std::string_view query);

// The load reply body: daten=FIELDS, URL-encoded, with the status "ok" at field 16.
std::string loadReply(const Spielstand& stand);

constexpr std::size_t kMaxKundenidBytes = 64;
constexpr std::size_t kMaxTextBytes = 16;  // every other text

}  // namespace kwiba::server
