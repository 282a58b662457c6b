#include "platform/sdl/MemorySettings.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

// Blocks at least this large get a mapping of their own; the GL driver
// allocates and frees a block of about 140 KiB every frame, which stays
// below it and so costs no system call.
constexpr int kOwnMappingBytes = 256 * 1024;

} // namespace

void applyMemorySettings() {
#ifdef __GLIBC__
    // Setting the threshold at all also stops glibc moving it (and the trim
    // threshold with it) as blocks are freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kOwnMappingBytes);
#endif
}

} // namespace engine
