// The painter of the series-parameter panel (view 10): the diagram of the constraints on the pulse starts,
// the column of values, the " Tmin " label with the edit control beside it, and the " Cancel " and " OK "
// buttons.
#pragma once

#include "app/views/common/paint_context.h"
#include "app/views/common/screen_rect.h"
#include "app/views/series_params/params_header.h"

namespace platform {
class EditControl;
}

namespace app {

// The button rectangles the last paint of the panel stored for the mouse handler.
struct SeriesParamsButtons {
  ScreenRect paramsCancelRect;
  ScreenRect paramsOkRect;
};

// Paints the panel inside the graph area: in full, or, while the record asks for it, over the old picture,
// first erasing in near-white what moved since the last paint. Stores the geometry in the record and the
// buttons, moves the edit control (if any) into place, and leaves the context's background mode opaque.
void drawSeriesParams(PaintContext& paint, const ScreenRect& graphArea, ParamsHeader& header,
                      platform::EditControl* tminEdit, SeriesParamsButtons& buttons);

}  // namespace app
