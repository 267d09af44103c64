// The road of a picked value-list item into the series parameters: the picked index gives the requested
// copy, the requested lost-data level gives both requested saved energies, and the requested copies become
// the applied ones when a command applies them.
#pragma once

#include "app/settings/settings.h"

namespace app {

// The requested series length from its list's picked item.
void takeSeriesLengthPick(const ValueListIndexes& lists, SeriesParameters& p);
// The requested noise level (the low 16 bits of the picked value).
void takeNoiseLevelPick(const ValueListIndexes& lists, SeriesParameters& p);
// The requested lost-data level (the low 16 bits) and both requested saved energies, 100 minus it.
void takeLostDataPick(const ValueListIndexes& lists, SeriesParameters& p);
// All three picks.
void takeListPicks(const ValueListIndexes& lists, SeriesParameters& p);

// The smallest and largest pulse counts for the length and the applied limits. The smallest is the derived
// one, as divided: 0 where Tmax outruns the series; the makers raise the count they are given to 1.
void takePulseLimits(std::uint32_t length, const SeriesParameters& p, PulseCounts& c);
// The same for the requested length, as the pipeline, the value-list apply and a length click take them.
void takePulseLimits(const SeriesParameters& p, PulseCounts& c);
// The same, and the middle count becomes the requested one, as whenever the length is picked anew.
void takePulseLimitsAndMiddle(std::uint32_t length, const SeriesParameters& p, PulseCounts& c);
void takePulseLimitsAndMiddle(const SeriesParameters& p, PulseCounts& c);

// The requested length, noise level, lost-data level and both saved energies into the applied copies.
void applyRequestedParameters(SeriesParameters& p);

// The pending length, duration limits, saved energies and pulse limits into the requested and applied copies
// a command commits them to; the rest of the pending values is each command's own.
void applyPendingLimits(SeriesParameters& p, PulseCounts& c);

}  // namespace app
