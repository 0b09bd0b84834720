// Stands in for the program a file type is associated with: appends the command line it was started
// with, as UTF-8, to the file KAVI_RECORD_FILE names.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"KAVI_RECORD_FILE", path, MAX_PATH))
        return 1;
    const wchar_t* line = GetCommandLineW();
    const int n = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(n > 0 ? n - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8.data(), n, nullptr, nullptr);
    if (FILE* f = _wfopen(path, L"ab")) {
        std::fprintf(f, "%s\n", utf8.c_str());
        std::fclose(f);
    }
    return 0;
}
