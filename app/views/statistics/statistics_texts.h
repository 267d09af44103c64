// The texts of the statistics view: the header lines describing the run and its grid, the caption and the
// formula of each view mode, the energy line and the run's times.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "simulation/restore_error_header.h"

namespace app {

// Values of statViewMode.
constexpr std::int32_t STATVIEW_RESTORED_COMPONENTWISE = 0;
constexpr std::int32_t STATVIEW_RESTORED_AGGREGATE = 1;
constexpr std::int32_t STATVIEW_DETECTION_COMPONENTWISE = 2;
constexpr std::int32_t STATVIEW_DETECTION_AGGREGATE = 3;
constexpr std::int32_t STATVIEW_RECOGNITION_COMPONENTWISE = 4;
constexpr std::int32_t STATVIEW_RECOGNITION_AGGREGATE = 5;
constexpr std::int32_t STATVIEW_RECOGNITION_COMPONENTWISE_BOUNDS = 12;
constexpr std::int32_t STATVIEW_RECOGNITION_AGGREGATE_BOUNDS = 13;

// The nine header lines: the run's names, the series, the pulse counts, the pulses, the spacing, the noise
// levels, the mode's caption and the repeats. All of them are the run's, as the record keeps them (its run
// description, its grid and its run's series), whatever series the program holds now. A name the record
// lacks prints as nothing.
std::array<std::string, 9> statisticsHeaderLines(const simulation::RestoreErrorHeader& record,
                                                 std::int16_t amplitude, std::int32_t statViewMode);

// " involves  6, 7, 8 pulses from [1-30],": the pulse counts (the first two and the last of four or more),
// the range text, with the count range of the run's series, taking the place of the list's last character.
std::string pulseCountsHeaderLine(const simulation::RestoreErrorHeader& record);

// The caption line of a mode; empty for a value that is no mode.
std::string statViewCaption(std::int32_t statViewMode);
// The formula of the restoring and detection modes, written for the symbol font; empty for the others.
std::string statViewFormula(std::int32_t statViewMode);

std::string energyLine(std::int32_t E, std::int32_t Rmin, std::int32_t Rmax);

// A calendar time in the standard library's text form ("Wed Jun 30 21:49:08 1993") without its newline, in
// English whatever the locale.
std::string calendarText(const std::tm& time);
// The same for a calendar time in the local time zone.
std::string localCalendarText(std::time_t time);
// "elapsed time 1:02:05"; a clock that went back reads as no time.
std::string elapsedTimeText(std::time_t start, std::time_t end);

}  // namespace app
