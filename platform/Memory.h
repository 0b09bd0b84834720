#pragma once

namespace platform {

// Lets the heap hand out its larger blocks in 2 MB pages where the system allows it. A menu of
// 100,000 entries means some tens of megabytes of fresh memory at start (the file, its lines, the
// lists), and on a virtual machine each fresh 4 KB page costs a trap to the host of some microseconds:
// together more than the rest of the start. Without the means (another C library, a sanitizer's heap,
// huge pages switched off) nothing changes. Called once, before the program allocates much.
void preferLargePages();

} // namespace platform
