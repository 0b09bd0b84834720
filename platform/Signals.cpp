#include "platform/Signals.h"

#include "platform/FileSystem.h"

#include <atomic>
#include <csignal>
#include <cstring>

#include <unistd.h>

namespace platform {

namespace {

// Fixed buffers: a signal handler may not allocate.
char file_[4096];
char folder_[4096];
std::atomic<bool> armed_{false};
struct sigaction previousInt_, previousTerm_;

extern "C" void removeAndEnd(int signal) {
    if (armed_.exchange(false)) {
        ::unlink(file_);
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
