/*
 * Checks that the shared text table finds a text by its number, with the languages a thousand
 * apart: 1000, 2000 and 3000.
 */
#include "platform/StringTable.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, findsEachLanguageAtItsOffset)
{
    const auto &texts = platform::deliverableTexts();
    EXPECT_EQ(texts.text(1000), QStringLiteral("Arquivo"));
    EXPECT_EQ(texts.text(2000), QStringLiteral("File"));
    EXPECT_EQ(texts.text(3000), QStringLiteral("Archivo"));
    EXPECT_EQ(texts.text(3002), QStringLiteral("L\u00ednea 1\nL\u00ednea 2"));
}

TEST(StringTable, aTextMissingInOneLanguageHasNoEntry)
{
    const auto &texts = platform::deliverableTexts();
    EXPECT_EQ(texts.text(1001), QStringLiteral("Somente portugu\u00eas"));
    // No other language steps in: 1001 has a text, 2001 still has none.
    EXPECT_FALSE(texts.text(2001).has_value());
    EXPECT_FALSE(texts.text(999).has_value());
    EXPECT_FALSE(texts.text(4000).has_value());
}

} // namespace
