#include "platform/Signals.h"

#include "platform/FileSystem.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {

namespace {

struct linux_dirent64 {
    ino64_t d_ino;
    off64_t d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[];
};

// Fixed buffers: a signal handler may not allocate.
char file_[4096];
char folder_[4096];
std::atomic<bool> armed_{false};
struct sigaction previousInt_, previousTerm_;

// Everything in the folder goes, also a writer's temporary beside the file: read with the system call
// itself, which unlike opendir allocates nothing.
void emptyFolder() {
    const int fd = ::open(folder_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    alignas(8) char buffer[4096];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (long at = 0; at < n;) {
            const auto* entry = reinterpret_cast<const struct linux_dirent64*>(buffer + at);
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                ::unlinkat(fd, entry->d_name, 0);
            at += entry->d_reclen;
        }
    }
    ::close(fd);
}

extern "C" void removeAndEnd(int signal) {
    if (armed_.exchange(false)) {
        ::unlink(file_);
        emptyFolder();
        ::rmdir(folder_);
    }
    // The program ends as the signal meant it to.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool copyInto(char* buffer, const QByteArray& bytes) {
    if (bytes.size() >= 4096)
        return false;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()) + 1);
    return true;
}

} // namespace

RemovedOnSignal::RemovedOnSignal(const QString& file, const QString& folder) {
    if (!copyInto(file_, fs::encodeName(file)) || !copyInto(folder_, fs::encodeName(folder)))
        return;
    struct sigaction action{};
    action.sa_handler = removeAndEnd;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, &previousInt_);
    ::sigaction(SIGTERM, &action, &previousTerm_);
    armed_ = true;
}

RemovedOnSignal::~RemovedOnSignal() {
    if (!armed_.exchange(false))
        return;
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
}

} // namespace platform
