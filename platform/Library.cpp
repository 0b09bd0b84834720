/*
 * Holds one dlopen handle at a time: load drops the old library first, so a failed load leaves
 * none and earlier symbol addresses may turn stale.
 */
#include "platform/Library.h"

#include "platform/FileSystem.h"

#include <dlfcn.h>

namespace platform {

Library::~Library() {
    unload();
}

bool Library::load(const QString& path) {
    unload();
    handle_ = ::dlopen(fs::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    return handle_ != nullptr;
}

void Library::unload() {
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
}

void* Library::symbol(const char* name) const {
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

} // namespace platform
