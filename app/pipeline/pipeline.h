// The processing pipeline: new etalon sequence, requested values applied, series made, noise added, search
// run and recorded, result area invalidated. Each stage goes on into the next within the same call, so a
// sender enters the chain at the stage it needs; a stage that fails ends the chain after its message.
#pragma once

#include <functional>

#include "app/layout/frame_layout.h"
#include "app/model/document.h"
#include "app/settings/settings.h"
#include "engine/engine_state.h"
#include "platform/window.h"

namespace app {

// What the stages work on: the settings and the document (its pattern tuples among it), the generator states
// the noise advances, the stored layout the repaint invalidates, and the window that owns the messages.
struct PipelineContext {
  Settings& settings;
  Document& document;
  engine::GeneratorStates& generatorStates;
  FrameLayout& frame;
  platform::Window& window;
  // Invalidates what the picture shows differently since the user's message began; empty outside one.
  const std::function<void(platform::Window&)>& repaintChanges;
};

// CM_PROCESS_NEXT: derives the effective task and draws a new etalon sequence from the required etalons with
// the program's own generator; needs at least one required etalon.
void processNext(PipelineContext& run);
// CM_RECOMPUTE: the requested values and the pulse limits become the applied ones; detection and
// recognition give every pulse the sequence's first etalon.
void recompute(PipelineContext& run);
// CM_MAKE_SERIES: makes the series with the applied values.
void makeSeries(PipelineContext& run);
// CM_ADD_NOISE: the observed series from the noiseless one.
void addNoise(PipelineContext& run);
// CM_PROCESS: the search of the effective task, the run description, the results view.
void process(PipelineContext& run);

// CM_APPLY_VALUE_LISTS: the requested values from the picked list items, and the whole window repainted; no
// series is made.
void applyValueLists(Settings& settings, platform::Window& window);

// The texts of the pipeline's own refusals.
inline constexpr const char* kInfoCaption = "CM_INFO";
inline constexpr const char* kCannotMakeSeries = "Не могу создать ряд!";
inline constexpr const char* kNoRequiredEtalons = "Не выбран ни один эталон!";
inline constexpr const char* kAddToChainsFailed = "Ошибка addToChainsHeader!";
inline constexpr const char* kAboutChainsCaption = " About ChainsHeader ";

}  // namespace app
