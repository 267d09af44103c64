// The painter of the series-parameter panel (view 10): the diagram of the constraints on the pulse starts,
// the column of values, the " Tmin " label with the edit control beside it, and the " Cancel " and " OK "
// buttons.
#pragma once

#include "app/drawing/paint_context.h"
#include "app/layout/screen_rect.h"
#include "app/model/params_header.h"
#include "app/model/view_records.h"

namespace platform {
class EditControl;
}

namespace app {

// Paints the panel inside the graph area: in full, or, while the record asks for it, over the old picture,
// first erasing in near-white what moved since the last paint. Stores the geometry in the record and the
// buttons, moves the edit control (if any) into place, and leaves the context's background mode opaque.
void drawSeriesParams(PaintContext& paint, const ScreenRect& graphArea, ParamsHeader& header,
                      platform::EditControl* tminEdit, SeriesParamsButtons& buttons);

}  // namespace app
