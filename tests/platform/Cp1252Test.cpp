/*
 * Checks the Windows-1252 conversion in both directions: all 256 bytes survive decoding and
 * encoding, chosen bytes give the expected characters, and text outside the code page is refused
 * with an error that quotes it.
 */
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, AllBytesRoundTrip) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = cp1252::decode(all);
    // One character per byte, so a position in the text is also a position in the bytes.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
}

TEST(Cp1252, KnownCharacters) {
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // 0x81 has no printable character in the code page and becomes the control character of the
    // same number.
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0xE4, 0x00E4},
                          {0xDF, 0x00DF}, {0xFC, 0x00FC}, {0x96, 0x2013}, {0x41, 'A'}, {0x00, 0}};
    for (const Case& c : cases) {
        const QString s = cp1252::decode(QByteArray(1, char(c.byte)));
        EXPECT_EQ(s[0].unicode(), c.unicode) << int(c.byte);
    }
}

TEST(Cp1252, RefusesWhatItCannotHoldAndNamesIt) {
    const QString texts[] = {QStringLiteral("Grüße aus Łódź"), QStringLiteral("日本"), QStringLiteral("Smile \U0001F600")};
    for (const QString& t : texts) {
        EXPECT_FALSE(cp1252::canEncode(t));
        try {
            cp1252::encode(t);
            ADD_FAILURE() << "no error for " << t.toStdString();
        } catch (const EncodingError& e) {
            EXPECT_TRUE(e.message().contains(t)) << e.message().toStdString();
        }
    }
    // "Grüße aus " fills indexes 0 to 9, so Ł at 10 is the first that fails.
    EXPECT_EQ(cp1252::firstUnencodable(QStringLiteral("Grüße aus Łódź")), 10);
    EXPECT_TRUE(cp1252::canEncode(QStringLiteral("Übung – „Zitat“ € ™")));
}
