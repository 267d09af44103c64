/*
 * Draws the bitmap buttons of the button column by copying each loaded picture to the top-left
 * corner of its slot. Next and Exit are always drawn, while Restart and the Select All slot are
 * drawn only when the content asks for them. selectAllPictureShown decides from the required flags
 * whether that slot shows Select All or Unselect All.
 */
#include "app/views/frame/button_column.h"

namespace app {
namespace {

void drawButtonPicture(platform::DeviceContext& dc, const std::optional<platform::Surface>& picture,
                       const ScreenRect& rect) {
  if (!picture) return;
  // The copy is always kButtonWidth by kButtonHeight from the picture's origin, whatever the size
  // of the slot rectangle.
  dc.bitBlt(platform::Point{rect.left, rect.top}, platform::Size{kButtonWidth, kButtonHeight}, *picture,
            platform::Point{0, 0});
}

}  // namespace

std::int32_t selectAllPictureShown(const RequiredEtalons& required) {
  // Doubling the count avoids rounding half of an odd total: with 10 etalons, up to 5 required
  // shows Select All (1) and 6 or more shows Unselect All (0).
  return 2 * requiredFlagCount(required) <= etalonsCount ? 1 : 0;
}

void drawButtonColumn(platform::DeviceContext& dc, const MainWindow& pictures,
                      const ButtonColumnLayout& buttons, const ButtonColumnContent& content) {
  if (content.withRestart) drawButtonPicture(dc, pictures.hRestartBitmap, buttons.restartButtonRect);
  drawButtonPicture(dc, pictures.hNextBitmap, buttons.nextButtonRect);
  drawButtonPicture(dc, pictures.hExitBitmap, buttons.exitButtonRect);
  if (!content.withSelectAll) return;
  drawButtonPicture(dc, content.selectAllShown == 1 ? pictures.hSelectAllBitmap : pictures.hUnselectAllBitmap,
                    buttons.selectAllButtonRect);
}

}  // namespace app
