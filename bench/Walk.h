#pragma once
// The floor of the scan and build benchmarks: a bare readdir walk matching the configurator's eight
// video masks without case, as little as the scan's result needs.
#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

namespace bench {

inline const char* const kMasks[] = {"*.avi", "*.mpg", "*.mpeg", "*.vob", "*.divx", "*.xvid", "*.wmv", "*.pva"};

// The bare walk: each folder read once, masks matched without case, each folder's matches sorted.
inline void bareWalk(const std::string& folder, std::vector<std::string>& found) {
    DIR* d = ::opendir(folder.c_str());
    if (!d)
        return;
    std::vector<std::string> files, folders;
    const int fd = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        if (e->d_type == DT_DIR) {
            folders.emplace_back(e->d_name);
            continue;
        }
        for (const char* m : kMasks) {
            if (::fnmatch(m, e->d_name, FNM_CASEFOLD) == 0) {
                files.emplace_back(e->d_name);
                break;
            }
        }
    }
    const auto less = [](const std::string& x, const std::string& y) { return ::strcasecmp(x.c_str(), y.c_str()) < 0; };
    std::sort(files.begin(), files.end(), less);
    std::sort(folders.begin(), folders.end(), less);
    // The size of each match, as the scanner reports it.
    for (const std::string& f : files) {
        struct stat st;
        if (::fstatat(fd, f.c_str(), &st, 0) == 0)
            found.push_back(folder + "/" + f);
    }
    ::closedir(d);
    for (const std::string& f : folders)
        bareWalk(folder + "/" + f, found);
}

} // namespace bench
