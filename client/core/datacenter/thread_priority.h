#pragma once
// The data center's threads run below normal priority so that the user
// interface takes precedence.
namespace quarnel {

void LowerCurrentThreadPriority();

}  // namespace quarnel
