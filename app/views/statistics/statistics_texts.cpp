/*
 * Formats the text lines of the statistics view from a run's error record. These are the nine
 * header lines (the pulse-count and noise-level lines come from their own helpers), the caption
 * and formula of each mode, the energy line, and the start, end and elapsed times.
 */
#include "app/views/statistics/statistics_texts.h"
#include "platform/text_format.h"

#include <algorithm>

#include "app/readings/text_format.h"

namespace app {
namespace {

const char* orNothing(const char* name) {
  // A null name prints as empty text.
  return name != nullptr ? name : "";
}

std::string noiseLevelsLine(const simulation::RestoreErrorHeader& r) {
  std::string line;
  // A record without a level array counts as having no levels, so the zero defaults below apply.
  // Levels 0, 5, 10 give " from 0 to 10 with step 5".
  const std::int32_t K = r.lpNoiseLevels != nullptr ? r.wNoiseLevels : 0;
  const std::int32_t first = K >= 1 ? r.lpNoiseLevels[0] : 0;
  const std::int32_t last = K >= 1 ? r.lpNoiseLevels[K - 1] : 0;
  // With a single level there is no step.
  const std::int32_t step = K >= 2 ? r.lpNoiseLevels[1] - first : 0;
  platform::appendFormatted(line, " from %d to %d with step %d", first, last, step);
  return line;
}

}  // namespace

std::string pulseCountsHeaderLine(const simulation::RestoreErrorHeader& r) {
  // The line's own blank comes before the first count's: " involves  6, 7, 8 pulses ...".
  std::string line = " involves ";
  const std::int32_t P = r.wPulseValues != nullptr ? r.wVariousPulses : 0;
  if (P < 4) {
    // Each count is written as " %d,", so the text ends in a comma that pop_back removes. With P =
    // 0 nothing is written, and pop_back removes the trailing blank of " involves " instead.
    for (std::int32_t j = 0; j < P; ++j) platform::appendFormatted(line, " %d,", r.wPulseValues[j]);
  } else {
    // Four or more counts show only the first two and the last, and here pop_back removes the
    // trailing blank.
    platform::appendFormatted(line, " %d, %d,..., %d ", r.wPulseValues[0], r.wPulseValues[1],
                              r.wPulseValues[P - 1]);
  }
  line.pop_back();
  platform::appendFormatted(line, " pulses from [%d-%d],", r.wRunMinPulses, r.wRunMaxPulses);
  return line;
}

std::array<std::string, 9> statisticsHeaderLines(const simulation::RestoreErrorHeader& r,
                                                 std::int16_t amplitude, std::int32_t statViewMode) {
  std::array<std::string, 9> lines;
  platform::appendFormatted(lines[0], " statistical simulation for %s in series with %s ",
                            orNothing(r.lpTaskName), orNothing(r.lpSeriesTypeName));
  platform::appendFormatted(lines[1], " series length %u, ", static_cast<unsigned>(r.dwRunSeriesSize));
  lines[2] = pulseCountsHeaderLine(r);
  platform::appendFormatted(lines[3], " with length %d, amplitude %d", r.wRunImpulseSize, amplitude);
  platform::appendFormatted(lines[4], " Tmin=%d, Tmax=%d,", r.wRunMinInterval, r.wRunMaxInterval);
  platform::appendFormatted(lines[5], " number of %d noise levels", r.wNoiseLevels);
  lines[6] = noiseLevelsLine(r);
  lines[7] = statViewCaption(statViewMode);
  // The space flag puts a blank before a non-negative count.
  platform::appendFormatted(lines[8], " for volume of % lld repeats", static_cast<long long>(r.repeats));
  return lines;
}

std::string statViewCaption(std::int32_t mode) {
  switch (mode) {
    case STATVIEW_RESTORED_COMPONENTWISE:
      return " restored error, componentwise case";
    case STATVIEW_RESTORED_AGGREGATE:
      return " restored error, agregate form";
    case STATVIEW_DETECTION_COMPONENTWISE:
      return " detection error, componentwise case";
    case STATVIEW_DETECTION_AGGREGATE:
      return " detection error, agregate form";
    case STATVIEW_RECOGNITION_COMPONENTWISE:
    // The bounds modes take the caption of the mode they add bounds to.
    case STATVIEW_RECOGNITION_COMPONENTWISE_BOUNDS:
      return " recognition error, componentwise case";
    case STATVIEW_RECOGNITION_AGGREGATE:
    case STATVIEW_RECOGNITION_AGGREGATE_BOUNDS:
      return " recognition error, agregate form";
    default:
      return "";
  }
}

std::string statViewFormula(std::int32_t mode) {
  if (mode == STATVIEW_RESTORED_COMPONENTWISE || mode == STATVIEW_RESTORED_AGGREGATE)
    return "e(s)=E||C-<C>||2/||C||2";
  if (mode == STATVIEW_DETECTION_COMPONENTWISE || mode == STATVIEW_DETECTION_AGGREGATE)
    return "e(s)=E||h-<h>||2/||h||2";
  return "";
}

std::string energyLine(std::int32_t E, std::int32_t Rmin, std::int32_t Rmax) {
  std::string line;
  platform::appendFormatted(line, "etEnergy=%d, Rmin=%d, Rmax=%d", E, Rmin, Rmax);
  return line;
}

std::string calendarText(const std::tm& t) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::string line;
  // The indices are clamped so that an out-of-range field still selects a name. %3d pads the day
  // to three columns, as the standard text form does.
  platform::appendFormatted(line, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[std::clamp(t.tm_wday, 0, 6)],
                            kMonths[std::clamp(t.tm_mon, 0, 11)], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                            t.tm_year + 1900);
  return line;
}

std::string localCalendarText(std::time_t time) {
  std::tm local{};
  // A time that localtime_r cannot convert gives empty text.
  if (localtime_r(&time, &local) == nullptr) return "";
  return calendarText(local);
}

std::string elapsedTimeText(std::time_t start, std::time_t end) {
  // A negative difference counts as 0 seconds.
  const long long seconds =
      std::max<long long>(static_cast<long long>(end) - static_cast<long long>(start), 0);
  const long long minutes = seconds / 60 % 60;
  const long long secs = seconds % 60;
  std::string line;
  // Minutes and seconds are written one digit at a time to get two places, and hours are not
  // wrapped: 3725 seconds give "elapsed time 1:02:05", and 90000 give "25:00:00".
  platform::appendFormatted(line, "elapsed time %lld:%lld%lld:%lld%lld", seconds / 3600, minutes / 10,
                            minutes % 10, secs / 10, secs % 10);
  return line;
}

}  // namespace app
