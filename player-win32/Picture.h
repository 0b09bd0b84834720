#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Pictures through the Windows Imaging Component, which every Windows has: JPEG and BMP.
namespace kavilo::win32 {

struct Picture {
    int width = 0, height = 0;             // as decoded
    int fullWidth = 0, fullHeight = 0;     // the picture's own size
    std::vector<std::uint32_t> pixels;     // 32-bit BGR, top-down rows
    bool empty() const { return pixels.empty(); }
};

// A picture to be shown at most maxWidth × maxHeight (fitted, never enlarged): a JPEG is decoded at the
// largest reduction (1/2, 1/4, 1/8) that still covers that size. Empty when the file is missing, no
// plain file, too big, or no readable picture.
Picture loadPictureForDisplay(const std::string& path, int maxWidth, int maxHeight);
// A picture decoded at the reduction (1, 2, 4 or 8) that `chooseScale` picks from its own size.
Picture loadPictureScaled(const std::string& path, const std::function<int(int fullWidth, int fullHeight)>& chooseScale);

// COM for the thread that shows pictures; ended with the object.
class ComScope {
public:
    ComScope();
    ~ComScope();
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    bool initialized_;
};

} // namespace kavilo::win32
