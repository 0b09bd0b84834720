// A stand-in for the audio library: records each call, one line each, in the file KAVI_FAKE_SONVEK_LOG
// names. Built once complete and once without CloseFile, for Linux and for Windows; for Windows also with
// the wide PlayFileW, whose path it records in UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#include <string>
#define FAKE_EXPORT extern "C" __declspec(dllexport)
#else
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
void record(const char* format, const char* text = "", long number = 0) {
    const char* log = std::getenv("KAVI_FAKE_SONVEK_LOG");
    if (!log)
        return;
    if (FILE* f = std::fopen(log, "a")) {
        std::fprintf(f, format, text, number);
        std::fputc('\n', f);
        std::fclose(f);
    }
}
} // namespace

FAKE_EXPORT void Init(std::uintptr_t) {
    record("Init%s", "");
}

FAKE_EXPORT void PlayFile(const char* path, std::int32_t seconds) {
    record("PlayFile %s %ld", path, seconds);
}

#ifdef _WIN32
FAKE_EXPORT void PlayFileW(const wchar_t* path, std::int32_t seconds) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? std::size_t(n) : 1, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8.data(), n, nullptr, nullptr);
    record("PlayFileW %s %ld", utf8.c_str(), seconds);
}
#endif

#ifndef FAKE_WITHOUT_CLOSE
FAKE_EXPORT void CloseFile() {
    record("CloseFile%s", "");
}
#endif
