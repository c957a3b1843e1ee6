#pragma once
// What the machine's web edition asks of its server at /kwiba/kwiba.php: a load (the variable kundenid)
// or a save (kundenid, coins, d1 to d12 and sending=ok), both URL-encoded into the query, and the load
// reply `daten`, the saved values as ";"-separated fields at their places.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace kwiba::server {

// One value the save request carries, with where it goes.
struct SavedVariable {
  std::string_view variable;  // in the save request
  std::string_view column;    // in the table spielstand: the machine's field name
  int replyField;             // its place in the load reply, or -1 when the load reply does not carry it
  bool text;                  // a text; otherwise a decimal number
  bool whole;                 // a number that must be whole
  double min, max;            // a number's range; a text's length at most max
};

std::span<const SavedVariable> savedVariables();

using SavedValue = std::variant<double, std::string>;

// A customer's saved state: values in the order of savedVariables(), money without the machine's bias.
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
// variables, numbers that are not finite decimals in their range, and texts that are over-long, not
// UTF-8 or hold a control character make it bad.
Request readRequest(const Variables& variables);

// The request of a query as it came ("a=1&b=2", still URL-encoded): every variable as it stands, so
// that a doubled one is seen however alike its two values are.
Request readQuery(std::string_view query);

// The load reply body: daten=FIELDS, URL-encoded, with the status "ok" at field 16.
std::string loadReply(const Spielstand& stand);

std::string formatNumber(double value);

constexpr std::size_t kMaxKundenidBytes = 64;

}  // namespace kwiba::server
