// Content quoted in messages stays short, however large or deep the content is.
#include "platform/text/quote.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velmora {
namespace {

TEST(Quote, ShortTextIsQuotedWhole) {
    EXPECT_EQ(Quote("Imag"), "\"Imag\"");
    EXPECT_EQ(Quote("a \"b\"\n\x01"), R"("a \"b\"\n\u0001")");
    EXPECT_EQ(Clip("MainMenu"), "MainMenu");
}

TEST(Quote, LongTextIsCutWithItsLength) {
    const std::string huge(50'000'000, 'x');
    const std::string q = Quote(huge);
    EXPECT_LT(q.size(), kQuotedChars + 40);
    // (Built by appending: GCC 12 warns falsely about "literal" + std::string here.)
    std::string want(1, '"');
    want += std::string(kQuotedChars, 'x');
    want += "…\" (50000000 bytes)";
    EXPECT_EQ(q, want);
    EXPECT_EQ(Clip(huge), std::string(kQuotedChars, 'x') + "…");
}

TEST(Quote, NoUtf8CharacterIsSplit) {
    // 199 single bytes, then two-byte letters: the cut falls before the letter that would straddle it.
    const std::string text = std::string(kQuotedChars - 1, 'a') + "ščšč";
    EXPECT_EQ(Clip(text), std::string(kQuotedChars - 1, 'a') + "…");
}

TEST(Quote, JsonValuesAreShownAsJsonAndCut) {
    EXPECT_EQ(QuoteJson(nlohmann::json::parse(R"({"a": [1, 2.5, true, null], "b": "x"})")),
              R"({"a": [1, 2.5, true, null], "b": "x"})");
    EXPECT_EQ(QuoteJson("MidleCentre"), "\"MidleCentre\"");

    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i) wide.push_back(i);
    EXPECT_LT(QuoteJson(wide).size(), kQuotedChars + 40);
}

TEST(Quote, ADeepValueIsShownWithoutWalkingAllOfIt) {
    constexpr int kDepth = 100000;
    const nlohmann::json deep = nlohmann::json::parse(std::string(kDepth, '[') + std::string(kDepth, ']'));
    const std::string q = QuoteJson(deep);
    EXPECT_LT(q.size(), kQuotedChars + 40);
    EXPECT_EQ(q.rfind(std::string(kQuotedChars, '['), 0), 0u) << q;
}

}  // namespace
}  // namespace velmora
