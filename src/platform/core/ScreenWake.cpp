/*
 * Holds one process-wide atomic flag, so setter and reader may run on different threads.
 */
#include "platform/core/ScreenWake.h"

#include <atomic>

namespace sj {
namespace {
std::atomic<bool> g_keepAwake{false};
}

void ScreenWake::SetKeepAwake(bool keep) { g_keepAwake = keep; }
bool ScreenWake::KeepAwake() { return g_keepAwake; }

}  // namespace sj
