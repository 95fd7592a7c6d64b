#include "core/project/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace mosalint {
namespace {

struct SurrogateRewrite {
  std::string text;
  bool final;
  std::string rewritten;
  std::size_t settled;
};

TEST(JsonText, LoneHighSurrogateEscapesBecomeTheReplacementCharacter) {
  const SurrogateRewrite cases[] = {
      {R"("\ud800")", true, R"("\ufffd")", 8},
      {R"("\uDBFF\u0041")", true, R"("\ufffd\u0041")", 14},
      {R"("\ud83d\ude00")", true, R"("\ud83d\ude00")", 14},
      {R"("\ud800\ud800\udc00")", true, R"("\ufffd\ud800\udc00")", 20},
      {R"("\udc00\ud800x")", true, R"("\udc00\ufffdx")", 15},
      {R"("\\ud800")", true, R"("\\ud800")", 9},
      {R"("\\\ud800")", true, R"("\\\ufffd")", 10},
      // A piece that ends where an escape could still turn out a surrogate's settles before it.
      {R"("ab\)", false, R"("ab\)", 3},
      {R"("ab\u)", false, R"("ab\u)", 3},
      {R"("ab\ud8)", false, R"("ab\ud8)", 3},
      {R"("ab\ud800)", false, R"("ab\ud800)", 3},
      {R"("ab\ud800\udc0)", false, R"("ab\ud800\udc0)", 3},

      // Once the next bytes decide, it settles.
      {R"("ab\ud800\u00)", false, R"("ab\ufffd\u00)", 13},
      {R"("ab\ud800")", false, R"("ab\ufffd")", 10},
      {R"("ab\ud800\ud8)", false, R"("ab\ufffd\ud8)", 9},
      {R"("ab\u00)", false, R"("ab\u00)", 7},
      {R"("ab\\)", false, R"("ab\\)", 5},
      {R"("ab\n)", false, R"("ab\n)", 5},
      // At the end of the input the cut-off escape is a lone surrogate or none.
      {R"("ab\ud800\udc0)", true, R"("ab\ufffd\udc0)", 14},
      {R"("ab\ud8)", true, R"("ab\ud8)", 7},
  };
  for (const SurrogateRewrite& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(replaceLoneHighSurrogates(text.data(), text.size(), c.final), c.settled)
        << c.text << (c.final ? " (final)" : "");
    EXPECT_EQ(text, c.rewritten) << c.text;
  }
}

}  // namespace
}  // namespace mosalint
