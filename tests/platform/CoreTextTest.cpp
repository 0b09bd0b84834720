// The core's text rules agree with Qt's, which the programs used before the core existed: a name
// that matched then matches now.
#include "core/Text.h"

#include "platform/CoreText.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

TEST(CoreText, CaseFoldingAgreesWithQtForEveryCodePoint) {
    int differences = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates stand for no character alone, so 0xD800 to 0xDFFF are left out of the
        // comparison.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const char32_t qt = QChar::toCaseFolded(c);
        // The count rises on a mismatch only, and the first five are printed; the total is still
        // checked at the end.
        if (core::text::fold(c) != qt && ++differences <= 5)
            ADD_FAILURE() << std::hex << "U+" << unsigned(c) << ": core " << unsigned(core::text::fold(c))
                          << ", Qt " << unsigned(qt);
    }
    EXPECT_EQ(differences, 0);
}

TEST(CoreText, BlanksAndTrimmingAgreeWithQt) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        ASSERT_EQ(core::text::isSpace(c), QChar::isSpace(c)) << std::hex << "U+" << unsigned(c);
    }
    // Qt strips the no-break and ideographic spaces at the ends, leaves nothing of a lone U+2028,
    // and keeps U+200B, which is no space to it.
    const QString texts[] = {QStringLiteral(" \u00A0x y\u3000\t"), QStringLiteral("\u2028"), QStringLiteral("a\u200B")};
    for (const QString& t : texts)
        EXPECT_EQ(QString::fromStdString(std::string(core::text::trimmed(t.toStdString()))), t.trimmed());
}

TEST(CoreText, TextCrossesTheQtEdgeUnchanged) {
    // A leading byte-order mark is text here: a conversion that swallowed it would shorten the
    // first two strings.
    const std::string texts[] = {"\xEF\xBB\xBF  [ Key", "\xEF\xBB\xBF\xEF\xBB\xBF", "Grüße \xF0\x9F\x98\x80", "", "a\xEF\xBB\xBF"};
    for (const std::string& t : texts)
        EXPECT_EQ(platform::u8(platform::qs(t)), t);
}
