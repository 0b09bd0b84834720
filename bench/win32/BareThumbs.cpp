// The floor of bench/win32-thumbs.sh: one thread decoding every picture of a list with WIC at the
// reduction the browser chooses for its thumbnails, nothing else. Appends "milliseconds count" to the
// result file.
//   bare_thumbs.exe WIDTH HEIGHT LIST RESULT   (LIST: a picture's path a line)
#include "player-win32/Picture.h"

#include "core/Thumbnails.h"

#include <windows.h>

#include <chrono>
#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

int wmain(int argc, wchar_t** argv) {
    if (argc != 5)
        return 2;
    const int width = _wtoi(argv[1]), height = _wtoi(argv[2]);
    std::vector<std::string> pictures;
    std::ifstream list(argv[3]);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            pictures.push_back(line);
    }
    if (width <= 0 || height <= 0 || pictures.empty())
        return 2;
    kavilo::win32::ComScope com;
    const auto start = std::chrono::steady_clock::now();
    int decoded = 0;
    for (const std::string& p : pictures) {
        const kavilo::win32::Picture picture = kavilo::win32::loadPictureScaled(
            p, [&](int fw, int fh) { return core::thumbs::decodeScale(fw, fh, width, height); });
        decoded += picture.empty() ? 0 : 1;
    }
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::ofstream result(argv[4], std::ios::app);
    result << ms << ' ' << decoded << "\n";
    return decoded == int(pictures.size()) ? 0 : 1;
}
