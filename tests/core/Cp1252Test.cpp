/*
 * Checks the conversion between UTF-8 text in memory and Windows-1252 bytes, where one byte is one
 * character. Decoding accepts every byte value, and encoding gives the same bytes back. The other
 * direction can fail, so the tests also pin down how a character without a byte is detected,
 * located and named in the error.
 */
#include "core/Cp1252.h"
#include "core/Error.h"

#include <gtest/gtest.h>

using namespace core;

TEST(Cp1252, AllBytesRoundTrip) {
    std::string all;
    // An int, because an unsigned char would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const std::string text = cp1252::decode(all);
    EXPECT_TRUE(cp1252::canEncode(text));
    EXPECT_EQ(cp1252::encode(text), all);
}

// ASCII is copied in runs of eight bytes: a character beyond it may sit anywhere in or after a run.
TEST(Cp1252, CharactersBetweenAsciiRunsAnywhere) {
    for (std::size_t before = 0; before < 20; ++before)
        for (std::size_t after = 0; after < 10; ++after) {
            // Up to 19 letters in front put the two special bytes at each offset of a run, also
            // after two full runs.
            const std::string bytes = std::string(before, 'a') + "\xE4\x80" + std::string(after, 'b');
            EXPECT_EQ(cp1252::decode(bytes), std::string(before, 'a') + "ä€" + std::string(after, 'b'))
                << before << " " << after;
        }
}

TEST(Cp1252, KnownCharacters) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // 0x81 has no printable character and becomes the control character U+0081, which keeps the
    // round trip complete.
    const Case cases[] = {{0x80, "€"}, {0x81, "\xC2\x81"}, {0x8A, "Š"}, {0x9F, "Ÿ"}, {0xE4, "ä"},
                          {0xDF, "ß"}, {0xFC, "ü"},        {0x96, "–"}, {0x41, "A"}};
    for (const Case& c : cases)
        EXPECT_EQ(cp1252::decode(std::string(1, char(c.byte))), c.utf8) << int(c.byte);
    // Built with a count, as a NUL in a plain literal would end the string.
    EXPECT_EQ(cp1252::decode(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Cp1252, RefusesWhatItCannotHoldAndNamesIt) {
    struct Case {
        const char* text;
        const char* named;
    };
    const Case cases[] = {{"Grüße aus Łódź", "\"Ł\" (U+0141)"}, {"日本", "\"日\" (U+65E5)"},
                          {"Smile \xF0\x9F\x98\x80", "(U+1F600)"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(cp1252::canEncode(c.text));
        try {
            cp1252::encode(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const EncodingError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(c.text), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
    // Ten characters precede it, and "ü" and "ß" take two bytes each: 12.
    EXPECT_EQ(cp1252::firstUnencodable("Grüße aus Łódź"), 12u);   // bytes before "Ł"
    EXPECT_TRUE(cp1252::canEncode("Übung – „Zitat“ € ™"));
}
