#pragma once

namespace engine {

// Process-wide settings that keep a run's resident memory small, made once
// at the start of main, before SDL or the GL driver allocate anything:
// - the allocator serves every block of 256 KiB or more (pixel buffers,
//   decoded sound) from its own mapping, so freeing one gives its pages back
//   at once. glibc would otherwise raise that threshold to the largest block
//   freed so far, and from then on keep freed pictures in its heap.
// SDL's GL renderer keeps its shader programs: on its fixed-function path
// (SDL_RENDER_OPENGL_SHADERS=0, about 7 MB less with a software driver)
// every textured copy draws white once a texture is made after a render
// target (the kept layer) has been used.
void applyMemorySettings();

} // namespace engine
