#pragma once

namespace engine {

// Process-wide settings that keep a run's resident memory small, made once
// at the start of main, before SDL or the GL driver allocate anything:
// - the allocator serves every block of 256 KiB or more (pixel buffers,
//   decoded sound) from its own mapping, so freeing one gives its pages back
//   at once. glibc would otherwise raise that threshold to the largest block
//   freed so far, and from then on keep freed pictures in its heap;
// - SDL's GL renderer draws with the fixed-function pipeline instead of its
//   own shader programs: it compiles and keeps about a dozen of them (YUV
//   among them, which the engine never draws), several MB each kept by a
//   software GL driver; the pictures drawn are the same.
void applyMemorySettings();

} // namespace engine
