/*
 * Formats the header lines of the results view from the series and chain records. Pulses are read
 * through truePulses, so the listed pulses never exceed what the record holds. The etalon letter
 * and kept range are added to each pulse only when asked for.
 */
#include "app/readings/header_lines.h"

#include "app/readings/record_bounds.h"
#include "app/readings/text_format.h"
#include "platform/text_format.h"

namespace app {

std::string runNamesLine(const engine::ChainsHeader& chains) {
  std::string line;
  // A null name prints as an empty field between the fixed words.
  platform::appendFormatted(line, " %s for series with %s ",
                            chains.lpTaskName != nullptr ? chains.lpTaskName : "",
                            chains.lpSeriesTypeName != nullptr ? chains.lpSeriesTypeName : "");
  return line;
}

std::string seriesParametersLine(const engine::SeriesHeader& series, std::uint16_t displayAmplitude,
                                 const SeriesMeasures& measures) {
  std::string line;
  platform::appendFormatted(line, " series length %d, ", static_cast<std::int32_t>(series.dwSeriesSize));
  platform::appendFormatted(line, "Tmin=%d, Tmax=%d, ", series.wMinInterval, series.wMaxInterval);
  platform::appendFormatted(line, " amplitude %d, noise level %d, allN/S ", displayAmplitude,
                            series.wNoiseLevel);
  line += threeDigits(measures.wholeNoiseRatio);
  line += ",  N/S ";
  line += threeDigits(measures.pulseNoiseRatio);
  return line;
}

std::string pulseCountsLine(const engine::SeriesHeader& series, const DescribedRun& run,
                            const engine::ChainsHeader& chains) {
  std::string line;
  platform::appendFormatted(line, " pulses number %d [%d-%d], length %d", series.wImpulseQuantity,
                            series.wMinPulses, series.wMaxPulses, series.wImpulseSize);
  // The energy levels appear only when the run description was recorded and the series type has
  // cut pulses.
  if (run.described && run.keptRanges()) {
    platform::appendFormatted(line, ", saved energy level for making/processing %d/%d",
                              chains.wCreateEnergyLevel, chains.wProcessEnergyLevel);
  }
  return line;
}

std::string truePulsesLine(const engine::SeriesHeader& series, const DescribedRun& run, bool showLetters) {
  std::string line = " pulses:";
  const PulseRows pulses = truePulses(series);
  for (std::int32_t i = 0; i < pulses.count; ++i) {
    // At most kTruePulsesListed positions are written, and "..." follows only when a further pulse
    // exists. For example, 25 pulses give 19 positions and "...", while exactly 19 give no "...".
    if (i >= kTruePulsesListed) {
      line += "...";
      break;
    }
    platform::appendFormatted(line, " %d", pulses.positions[i]);
    if (showLetters) platform::appendFormatted(line, "%c", etalonLetter(pulses.etalons[i]));
    // Whether ranges are shown depends on the series type alone; unlike pulseCountsLine, the
    // description state is not checked here.
    if (run.keptRanges()) platform::appendFormatted(line, "[%d..%d] ", pulses.begins[i], pulses.ends[i]);
  }
  return line;
}

std::string alphabetTitle(std::uint16_t requiredCount, std::int32_t alphabetWidth) {
  std::string title;
  // Widths below 100 get the short form, which has no singular or plural word.
  if (alphabetWidth < 100) {
    platform::appendFormatted(title, " Alph: %d ", requiredCount);
  } else {
    platform::appendFormatted(title, " Alphabet, %d %s ", requiredCount,
                              requiredCount == 1 ? "item" : "items");
  }
  return title;
}

}  // namespace app
