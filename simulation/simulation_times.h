// When the last statistical simulation ran: the driver writes the times, the statistics view prints them.
#pragma once

#include <ctime>

namespace simulation {

// Start and end of the last run that reached its grid, both 0 until the first. While a run goes on both hold
// its start.
struct SimulationTimes {
  std::time_t simStartTime = 0;
  std::time_t simEndTime = 0;
};

}  // namespace simulation
