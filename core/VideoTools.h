#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The video tools of the chooser: what the registry's command strings give as programs, and how the
// target is handed to the tool chosen.
namespace core::videotools {

// The extensions whose registered handlers the chooser offers, in the order they are scanned: the
// classic seven, then the containers of today's cameras, phones and downloads.
inline constexpr const char* VideoExtensions[] = {".AVI", ".DIVX", ".MPG",  ".MPEG", ".VOB", ".PVA",
                                                  ".XVID", ".MP4",  ".M4V",  ".MKV",  ".WEBM", ".MOV",
                                                  ".TS",  ".M2TS", ".MTS",  ".OGV",  ".FLV",  ".3GP"};

// The program of a Windows command string: cut at its first "/", quotes made blanks, trimmed, then cut
// after the last ".", "E" or "X" (in ASCII upper case); empty when none is left.
std::string programOfCommand(std::string_view command);

// Adds `text` to a list sorted by `less`, unless the list holds it already without regard to case.
void addSortedUnique(std::vector<std::string>& list, const std::string& text,
                     const std::function<bool(const std::string&, const std::string&)>& less);

// One argument of a Windows command line, quoted so that the program's start-up code gives back
// exactly `argument`: backslashes before a quote and at the end are doubled, quotes escaped.
std::string quoteArgument(std::string_view argument);

} // namespace core::videotools
