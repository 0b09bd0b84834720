// Stands in for the program a file type is associated with: appends the command line it was started
// with to the file KAVI_RECORD_FILE names.
#include <windows.h>

#include <cstdio>

int main() {
    char path[MAX_PATH];
    if (!GetEnvironmentVariableA("KAVI_RECORD_FILE", path, MAX_PATH))
        return 1;
    if (FILE* f = std::fopen(path, "ab")) {
        std::fprintf(f, "%s\n", GetCommandLineA());
        std::fclose(f);
    }
    return 0;
}
