#pragma once
#include <QString>

namespace platform {

// A shared library loaded by its exact file name, as the Windows loader takes "Sonvek.dll": a file
// that is no loadable library for this platform simply fails to load. Unloaded on destruction.
class Library {
public:
    Library() = default;
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool load(const QString& path);
    void unload();
    bool loaded() const { return handle_ != nullptr; }
    // The address of an exported function, or null.
    void* symbol(const char* name) const;

    template <typename Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

private:
    void* handle_ = nullptr;
};

} // namespace platform
