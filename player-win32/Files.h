#pragma once
#include <cstdint>
#include <string>

// Files for the Windows player, by UTF-8 path. Only plain files on a disc are read: a device or a pipe
// named like a picture could block or never end.
namespace kavilo::win32::files {

inline constexpr std::uint64_t kIniFileLimit = 128ull << 20;
inline constexpr std::uint64_t kPictureFileLimit = 512ull << 20;
inline constexpr std::uint64_t kInfoFileLimit = 16ull << 20;

bool fileExists(const std::string& path);   // a file, not a folder
std::int64_t fileSize(const std::string& path);   // -1 when unknown
// The whole file, when it is a plain file of at most `limit` bytes.
bool readFile(const std::string& path, std::uint64_t limit, std::string* bytes);
// Replaces the file by `bytes` through a temporary beside it.
bool writeFileAtomic(const std::string& path, const std::string& bytes);

} // namespace kavilo::win32::files

namespace kavilo::win32 {

// The program's own path, as Windows names it.
std::string programPath();

} // namespace kavilo::win32
