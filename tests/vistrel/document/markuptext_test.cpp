/*
 * Runs a table of strings through MarkupText::decodeEntities and compares each result exactly,
 * both for references that are decoded and for text that must stay untouched.
 */
#include "vistrel/document/markuptext.h"

#include <gtest/gtest.h>

using namespace vistrel;

namespace {

TEST(MarkupText, DecodesReferencesOnceAndKeepsWhatIsNotOne)
{
    // The rejected numbers are zero, a lone surrogate (D800) and a value just above the last code
    // point, 10FFFF; the others lack digits or contain a wrong one.
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"麦林炮手-火箭少女&amp;炮台.zip", "麦林炮手-火箭少女&炮台.zip"},
        {"&lt;b&gt; &quot;x&quot; &apos;y&apos;", "<b> \"x\" 'y'"},
        {"a&nbsp;b", "a\u00A0b"},
        {"&#38;&#x26;&#X4E2D;", "&&中"},
        {"&#128512;", "\U0001F600"}, // beyond the 16-bit range: a surrogate pair
        {"&amp;lt;", "&lt;"},        // one pass only
        {"&amp;amp;", "&amp;"},
        // Not references: kept exactly.
        {"R&D", "R&D"},
        {"&amp", "&amp"},
        {"&copy;&unknown;", "&copy;&unknown;"},
        {"&#0;&#xD800;&#x110000;&#;&#x;&#12a;", "&#0;&#xD800;&#x110000;&#;&#x;&#12a;"},
        {"&;", "&;"},
        {"& amp;", "& amp;"},
        {"&&amp;", "&&"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkupText::decodeEntities(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

} // namespace
