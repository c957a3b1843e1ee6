#pragma once
// The load beside slow machines: runs without them and runs beside them in turns, so that the other
// work of a shared computer, which drifts from one second to the next, falls on both alike.

#include "load_client.hpp"

namespace kwiba::bench {

// `slow` connections that send a byte a second and as many that send nothing open beside every other
// run; each run has its share of the plan's saves and time. True when every request was answered.
bool runBesideSlowMachines(const LoadPlan& plan, int slow);

}  // namespace kwiba::bench
