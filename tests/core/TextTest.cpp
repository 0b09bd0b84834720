/*
 * Checks case folding, trimming, UTF-16 conversion and the repair of malformed UTF-8 against
 * tables of inputs with their expected results. The tests share no state, so they can run in
 * whatever order. A failing row prints its input in the folding and trimming tests, while the
 * malformed bytes are compared without a message.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Text, FoldsEveryScriptButKeepsSharpS) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // Folding maps character to character: ß does not become two letters, so "Straße" differs from
    // "STRASSE". The Kelvin sign takes three bytes and K one, so different byte lengths do not
    // rule out equality.
    const Case cases[] = {
        {"KAVILO.INI", "kavilo.ini", true}, {"ÄÖÜ", "äöü", true},  {"ŁÓDŹ", "łódź", true},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},       // the final sigma folds to σ too
        {"ΑΒΓ", "αβγ", true},                {"МОСКВА", "москва", true}, {"ß", "SS", false},
        {"K", "\xE2\x84\xAA", true},         // Kelvin sign
        {"Straße", "STRASSE", false},        {"a", "ab", false}, {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::equalFolded(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(text::folded("Ǆ"), "ǆ");
}

TEST(Text, TrimsTheBlanksOfEveryKind) {
    struct Case {
        const char* in;
        const char* both;
        const char* right;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "  a b"},
        {"\t\r\n x\x0B\x0C", "x", "\t\r\n x"},
        {"\xC2\xA0nbsp\xC2\xA0", "nbsp", "\xC2\xA0nbsp"},          // U+00A0
        {"\xE3\x80\x80wide\xE2\x80\x83", "wide", "\xE3\x80\x80wide"},   // U+3000, U+2003
        {"\xE2\x80\x8Bzw\xE2\x80\x8B", "\xE2\x80\x8Bzw\xE2\x80\x8B", "\xE2\x80\x8Bzw\xE2\x80\x8B"},   // U+200B is no blank
        {"", "", ""}, {"   ", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::trimmed(c.in), c.both) << c.in;
        EXPECT_EQ(text::trimmedRight(c.in), c.right) << c.in;
    }
}

TEST(Text, Utf16RoundTripsEvenLoneSurrogates) {
    const std::u16string units[] = {u"Grüße", u"\U0001F600x", std::u16string(1, char16_t(0xD800)) + u"a",
                                    u"b" + std::u16string(1, char16_t(0xDC00)), u""};
    for (const std::u16string& u : units)
        EXPECT_EQ(text::toUtf16(text::fromUtf16(u.data(), u.size())), u);
    EXPECT_EQ(text::fromUtf16(u"\U0001F600", 2), "\xF0\x9F\x98\x80");
}

TEST(Text, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in;
        const char* out;
    };
    // Invalid bytes turn into U+FFFD one by one: C0 AF gives two. The encoded surrogate ED A0 80
    // is the exception, three bytes becoming a single U+FFFD.
    const Case cases[] = {
        {"ok", "ok"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong "/"
        {"\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // overlong in three bytes
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},   // past U+10FFFF
        {"\xED\xA0\x80", "\xEF\xBF\xBD"},                           // a surrogate
        {"a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},                 // cut short
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::validUtf8(c.in), c.out);
    // Length counts code points: five letters and one emoji make 6, though the text has 11 bytes.
    EXPECT_EQ(text::length("Grüße\xF0\x9F\x98\x80"), 6u);
}
