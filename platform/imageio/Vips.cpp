/*
 * Starts libvips on the first call and remembers the outcome, so a failed start is logged once and
 * later calls simply return false again.
 */
#include "platform/imageio/Vips.h"

#include <mutex>
#include <vips/vips8>

#include "platform/framework/SystemLog.h"

namespace imageio {

bool ensureVips() {
  static std::once_flag once;
  static bool started = false;
  std::call_once(once, [] {
    started = VIPS_INIT("merrowick") == 0;
    if (started)
      vips_cache_set_max(0);
    else
      framework::SystemLog::log("imageio::ensureVips libvips did not start: " + std::string(vips_error_buffer()));
  });
  return started;
}

}  // namespace imageio
