#include "i18n/Language.h"

#include <gtest/gtest.h>

using namespace zorva::i18n;

namespace {

struct LanguageText {
    const char* text;
    int expected;
};

// The host passes the language as the text of a connection parameter.
TEST(LanguageTest, LanguageFromTheHostsText)
{
    const LanguageText cases[] = {
        {"1", Portuguese},   {"2", Spanish},      {"3", English},     {" 3 ", English},  // blanks around the number
        {"", Portuguese},    {"abc", Portuguese},                                        // missing or not a number
        {"2.5", Portuguese},                                                             // not an integer
        {"0", Portuguese},   {"4", Portuguese},   {"-2", Portuguese},                    // no such language
    };
    for (const LanguageText& c : cases)
        EXPECT_EQ(languageFromText(QString::fromLatin1(c.text)), c.expected) << "text \"" << c.text << "\"";
}

TEST(LanguageTest, NamesFollowTheNumbers)
{
    EXPECT_EQ(languageNames(), QStringList({"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(languageName(2), "Spanish");
    EXPECT_EQ(languageName(99), "Portuguese");
}

}  // namespace
