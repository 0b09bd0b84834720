// The programs the chooser makes of registered commands, and the argument handed to the chosen tool.
#include "core/VideoTools.h"

#include "core/Text.h"

#include <gtest/gtest.h>

using namespace core::videotools;

TEST(VideoTools, ProgramOfRegisteredCommand) {
    const struct {
        const char* command;
        const char* program;
    } cases[] = {
        {R"("C:\Programme\Player\player.exe" /play "%1")", R"(C:\Programme\Player\player.exe)"},
        {R"(C:\Tools\view.exe %1)", R"(C:\Tools\view.exe)"},
        // Arguments holding an E, X or dot are kept up to the last one.
        {R"("C:\Apps\tool.exe" --started-from-file "%1")", "C:\\Apps\\tool.exe  --started-from-file"},
        {R"(/play "%1")", ""},                                   // nothing left before the "/"
        {R"("%ProgramFiles%\VLC\vlc.exe" "%1")", R"(%ProgramFiles%\VLC\vlc.exe)"},   // unexpanded
        {"\t C:\\a\\b.exe\r\n", "C:\\a\\b.exe"},
        {"", ""},
        {"C:\\Tools\\run", ""},                                  // no ".", "E" or "X" at all
        {"c:\\tools\\mplayer.exe", "c:\\tools\\mplayer.exe"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programOfCommand(c.command), c.program) << c.command;
}

TEST(VideoTools, SortedAndEachOnceWithoutRegardToCase) {
    const auto less = [](const std::string& a, const std::string& b) {
        return core::text::folded(a) < core::text::folded(b);
    };
    std::vector<std::string> list;
    for (const char* text : {"C:\\b.exe", "C:\\A.exe", "c:\\B.EXE", "C:\\ä.exe", "C:\\Ä.EXE", "", ""})
        addSortedUnique(list, text, less);
    EXPECT_EQ(list, (std::vector<std::string>{"", "C:\\A.exe", "C:\\b.exe", "C:\\ä.exe"}));
}

TEST(VideoTools, QuotedArgumentComesBackWhole) {
    const struct {
        const char* argument;
        const char* quoted;
    } cases[] = {
        {"C:\\Filme\\Mit Bild.avi", "\"C:\\Filme\\Mit Bild.avi\""},
        {"a\"b", "\"a\\\"b\""},
        {"a\\\"b", "\"a\\\\\\\"b\""},          // a backslash before a quote is doubled
        {"C:\\Ordner\\", "\"C:\\Ordner\\\\\""},  // and one at the end
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteArgument(c.argument), c.quoted) << c.argument;
}
