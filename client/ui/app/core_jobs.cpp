/*
 * Passes each of the frame's four jobs unchanged to the client core method of the same name.
 */
#include "ui/app/core_jobs.h"

#include "core/api/client_core.h"

namespace quarnel::ui {

void CoreJobs::StartDeviceQuery() { core_.StartDeviceQuery(); }
void CoreJobs::StartUserQuery() { core_.StartUserQuery(); }
void CoreJobs::PeriodicRefresh() { core_.PeriodicRefresh(); }
void CoreJobs::Shutdown() { core_.Shutdown(); }

}  // namespace quarnel::ui
