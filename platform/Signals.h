#pragma once
#include <QString>

namespace platform {

// A temporary file (and the folder that holds it) that goes with the process when SIGINT or SIGTERM
// ends it, as it goes with the object otherwise: a large image must not stay behind in the temporary
// folder for good. One at a time; the object removes nothing itself.
class RemovedOnSignal {
public:
    RemovedOnSignal(const QString& file, const QString& folder);
    ~RemovedOnSignal();
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
};

} // namespace platform
