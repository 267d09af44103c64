/*
 * Builds or refreshes the series-parameter panel's record from a series header. seriesLimits
 * derives the length, pulse size, interval bounds and the range of possible pulse counts;
 * ensureAreas grows the click-area array to one rectangle per count; takeSeriesValues copies the
 * limits and the derived start bounds into the record, and rememberShownValues then marks them as
 * already drawn. A failed allocation shows a message and leaves no record.
 */
#include "app/model/params_header.h"

#include <algorithm>
#include <new>
#include <string>

#include "platform/allocation.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr const char* kCaption = " getParamsHeader ";

struct SeriesLimits {
  std::int32_t n = 0;
  std::int32_t w = 0;
  std::int32_t tmin = 0;
  std::int32_t tmax = 0;
  std::int32_t minPulses = 0;
  std::int32_t maxPulses = 0;
  std::int32_t count = 0;  // click areas: one per possible pulse count
};

// A series the maker has filled has samples, a pulse length within its length and positive limits; only
// such a series has possible pulse counts to click.
bool holdsMadeSeries(const engine::SeriesHeader& s) {
  return s.lpPureData != nullptr && s.wImpulseSize > 0 && s.dwSeriesSize >= s.wImpulseSize &&
         s.wMinInterval > 0 && s.wMaxInterval > 0;
}

SeriesLimits seriesLimits(const engine::SeriesHeader& s) {
  SeriesLimits l;
  // Capping the length at INT32_MAX / 4 keeps it and the sums below within int32.
  l.n = static_cast<std::int32_t>(std::min<std::uint32_t>(s.dwSeriesSize, INT32_MAX / 4));
  l.w = s.wImpulseSize;
  l.tmin = s.wMinInterval;
  l.tmax = s.wMaxInterval;
  // n 100, w 10, tmin 20, tmax 30 give minPulses (100 + 9) / 30 = 3 and maxPulses (100 - 10 + 20)
  // / 20 = 5, so count is 3 click areas.
  if (l.tmax > 0) l.minPulses = (l.n + l.w - 1) / l.tmax;
  if (l.tmin > 0) l.maxPulses = (l.n - l.w + l.tmin) / l.tmin;
  if (holdsMadeSeries(s) && l.maxPulses >= l.minPulses) l.count = l.maxPulses - l.minPulses + 1;
  return l;
}

ParamsHeader* newRecord(platform::Window* window) {
  void* block = platform::allocateRecord<ParamsHeader>();
  if (block == nullptr) {
    platform::messageBox(window, "Нет памяти для newParamsHeader!", kCaption, platform::kMessageOk);
    return nullptr;
  }
  return new (block) ParamsHeader{};
}

// The click areas grow to the count and never shrink; false after the failure message.
bool ensureAreas(platform::Window* window, ParamsHeader& h, std::int32_t count) {
  // The array only grows: a smaller count keeps it, and a larger one releases the old array first,
  // so a failed allocation leaves no array and capacity 0.
  if (h.dwAreasCapacity >= count) return true;
  platform::releaseAndClear(h.pulsesSelectedAreas);
  h.dwAreasCapacity = 0;
  h.pulsesSelectedAreas = platform::allocateArray<ScreenRect>(static_cast<std::size_t>(count));
  if (h.pulsesSelectedAreas == nullptr) {
    platform::messageBox(window, "Нет памяти для newParamsHeader->pulsesSelectedAreas!", kCaption,
                         platform::kMessageOk);
    return false;
  }
  h.dwAreasCapacity = count;
  return true;
}

void takeSeriesValues(ParamsHeader& h, const SeriesLimits& l, std::int32_t pulses) {
  h.dwAreasCount = l.count;
  h.dwMaxPulses = l.maxPulses;
  h.dwMinPulses = l.minPulses;
  h.dwPulses = pulses;
  h.dwImpulseSize = l.w;
  h.dwSeriesSize = l.n;
  h.dwTmax = l.tmax;
  h.dwTmin = l.tmin;
  h.dwA = 0;
  // With the numbers above, A+ is 30 - 10 = 20, B- is 100 - 30 = 70 and B is 100 - 10 = 90.
  h.dwAPlus = l.tmax - l.w;
  h.dwBMinus = l.n - l.tmax;
  h.dwB = l.n - l.w;
}

}  // namespace

ParamsHeader* getParamsHeader(platform::Window* window, const engine::SeriesHeader* series,
                              ParamsHeader* header, platform::EditControl* tminEdit) {
  if (series == nullptr) return header;
  const SeriesLimits limits = seriesLimits(*series);
  ParamsHeader* h = header != nullptr ? header : newRecord(window);
  if (h == nullptr) return nullptr;
  if (!ensureAreas(window, *h, limits.count)) {
    // The record is freed even when the caller passed it in, so the caller must replace its
    // pointer with the null answer.
    freeParamsHeader(window, h);
    return nullptr;
  }
  takeSeriesValues(*h, limits, series->wImpulseQuantity);
  // Tmin goes into the edit control as decimal text.
  if (tminEdit != nullptr) tminEdit->setText(std::to_string(limits.tmin));
  rememberShownValues(*h);
  // The click rectangles are emptied until the next paint of the panel fills them.
  std::fill_n(h->pulsesSelectedAreas, h->dwAreasCount, ScreenRect{});
  return h;
}

void rememberShownValues(ParamsHeader& h) {
  h.dwOldPulses = h.dwPulses;
  h.dwOldAPlus = h.dwAPlus;
  h.dwOldBMinus = h.dwBMinus;
  h.dwOldTmin = h.dwTmin;
}

int freeParamsHeader(platform::Window* /*window*/, ParamsHeader* header) {
  // Answers 1 in every case, null included.
  if (header == nullptr) return 1;
  platform::release(header->pulsesSelectedAreas);
  platform::release(header);
  return 1;
}

}  // namespace app
