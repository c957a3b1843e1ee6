// The encoding of request variables and the reading of reply variables.

#include <gtest/gtest.h>

#include "engine/url_encoding.hpp"

namespace kwiba::web {
namespace {

// A space must come out as %20, although the decoder below also reads a plus as a space. The NUL
// case passes its length of 3, because a view made from the bare literal would end after the a.
TEST(UrlEncoding, EveryReservedByteIsPercentEncoded) {
  const struct {
    std::string_view text, encoded;
  } cases[] = {
      {"1234", "1234"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"K 7", "K%207"},
      {"&=?/#+%;", "%26%3D%3F%2F%23%2B%25%3B"},
      {"\xC3\xA4", "%C3%A4"},  // ä in UTF-8
      {std::string_view("a\0b", 3), "a%00b"},
      {"\"<>'\\", "%22%3C%3E%27%5C"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text;
}

TEST(UrlEncoding, AQueryJoinsTheEncodedVariables) {
  const Variable vars[] = {{"kundenid", "a&b=c"}, {"d6", "V1.02"}};
  EXPECT_EQ(encodeQuery(vars), "kundenid=a%26b%3Dc&d6=V1.02");
}

// An empty body is a good reply holding no variables, which differs from the nullopt of a refused
// one. One bad pair refuses the whole body: a pair without an equals sign, an empty name, or a
// percent sign without two hex digits. An empty value, a trailing ampersand and a trailing line
// break are accepted.
TEST(UrlEncoding, ReplyVariablesAreDecodedOrRefusedWhole) {
  const struct {
    std::string_view body;
    std::optional<Variables> variables;
  } cases[] = {
      {"", Variables{}},
      {"daten=1500;;;ok", Variables{{"daten", "1500;;;ok"}}},
      {"a=1&daten=x+y%21%3b", Variables{{"a", "1"}, {"daten", "x y!;"}}},
      {"daten=ok\r\n", Variables{{"daten", "ok"}}},
      {"daten=&a=1&", Variables{{"daten", ""}, {"a", "1"}}},
      {"<html><body>Not Found</body></html>", std::nullopt},
      {"daten", std::nullopt},
      {"=ok", std::nullopt},
      {"daten=%zz", std::nullopt},
      {"daten=50%", std::nullopt},
      {"daten=%4", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeVariables(c.body), c.variables) << c.body;
}

}  // namespace
}  // namespace kwiba::web
