// Making the current series with the applied settings: the maker that draws the pulse count for the series
// types whose count is to be found, the maker for a given count for the others.
#pragma once

namespace platform {
class Window;
}

namespace app {

struct Settings;
struct Document;

// Makes the series in the document's record with the applied length, limits, pulse count, etalon sequence and
// saved energy. After the maker that draws the count, seriesPulses takes the count of the new series. Returns
// whether a series was made.
bool makeCurrentSeries(platform::Window& window, Settings& settings, Document& document);

}  // namespace app
