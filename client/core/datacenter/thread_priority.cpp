#include "core/datacenter/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quarnel {

void LowerCurrentThreadPriority() {
  // On Linux the nice value is per thread; a failure leaves normal priority.
  const auto tid = static_cast<id_t>(syscall(SYS_gettid));
  (void)setpriority(PRIO_PROCESS, tid, 2);
}

}  // namespace quarnel
