#pragma once
// libvips for the image stand-ins: started once per process. Its operation
// cache is switched off, because files are read again by name after they
// have been rewritten (a cached result would be stale).
namespace imageio {

// False when libvips cannot start (the callers then make no image).
bool ensureVips();

}  // namespace imageio
