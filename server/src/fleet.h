#pragma once
// The client's test world builder (client/core/datacenter/tests) still
// includes the stores by this name; the server's own code includes
// "store/fleet.h". To go when that builder does too.
#include "store/fleet.h"
