// A stand-in for the audio library: records each call, one line each, in the file KAVI_FAKE_SONVEK_LOG
// names. Built once complete and once without CloseFile, for Linux and for Windows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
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

#ifndef FAKE_WITHOUT_CLOSE
FAKE_EXPORT void CloseFile() {
    record("CloseFile%s", "");
}
#endif
