/*
 * Builds the table of internal commands and the small adapters it points to, each handing the
 * right parts of the shell to a repaint or pipeline function. Pipeline stages share one template,
 * which builds a PipelineContext from the shell through pipelineRun and runs the stage on it.
 * onCommand in main_window.cpp looks ids of the internal range up here.
 */
#include "app/shell/internal_commands.h"

#include "app/commands/create_series.h"
#include "app/commands/file_items.h"
#include "app/commands/statistical_simulation.h"
#include "app/pipeline/repaint_commands.h"
#include "app/shell/command_table.h"

namespace app {
namespace {

// A pipeline stage as a command: the stage on the shell's settings and document.
template <void (*stage)(PipelineContext&)>
void stageCommand(Shell& shell, platform::Window& window) {
  // The context carries shell.repaintChanges, which mainWindowProc sets only around a message from
  // the user and clears afterwards.
  PipelineContext run = pipelineRun(shell, window);
  stage(run);
}

void repaintAllCommand(Shell& shell, platform::Window& window) {
  // The flag tells the repaint after the outermost message that the whole window is already
  // invalidated, so no part needs its own repaint.
  window.invalidateAll(true);
  shell.frame.wholeInvalidated = true;
}
void applyValueListsCommand(Shell& shell, platform::Window& window) {
  applyValueLists(shell.settings, window);
  // Flagged as whole, so the repaint of changed parts after the message adds nothing of its own.
  shell.frame.wholeInvalidated = true;
}
void redrawResultsCommand(Shell& shell, platform::Window& window) {
  redrawResults(shell.settings, shell.frame, window);
}
void redrawEtalonCellsCommand(Shell& shell, platform::Window& window) {
  redrawEtalonCells(shell.settings, shell.frame, window);
}
void redrawSelectionCommand(Shell& shell, platform::Window& window) {
  redrawSelection(shell.settings, shell.frame, window);
}
void redrawSubsetRowCommand(Shell& shell, platform::Window& window) {
  redrawSubsetRow(shell.subsetPanel, window);
}
void redrawReservedSubsetsCommand(Shell& shell, platform::Window& window) {
  redrawReservedSubsets(shell.subsetPanel, shell.document.patternTuples, window);
}
void redrawGraphCommand(Shell& shell, platform::Window& window) {
  // The two graph commands differ only in the flag passed to redrawGraph.
  redrawGraph(shell.frame, window, true);
}
void redrawGraphNoEraseCommand(Shell& shell, platform::Window& window) {
  redrawGraph(shell.frame, window, false);
}

}  // namespace

// Each id must appear once, because the lookup stops at the first match; the size in the type must
// equal the entry count, since extra slots would be zero-filled with a null run.
const std::array<InternalCommand, 17> internalCommands{{
    {CM_EXIT, "CM_EXIT", exitProgram},
    {CM_PROCESS_NEXT, "CM_PROCESS_NEXT", stageCommand<processNext>},
    {CM_REPAINT_ALL, "CM_REPAINT_ALL", repaintAllCommand},
    {CM_RECOMPUTE, "CM_RECOMPUTE", stageCommand<recompute>},
    {CM_ADD_NOISE, "CM_ADD_NOISE", stageCommand<addNoise>},
    {CM_PROCESS, "CM_PROCESS", stageCommand<process>},
    {CM_APPLY_VALUE_LISTS, "CM_APPLY_VALUE_LISTS", applyValueListsCommand},
    {CM_REDRAW_ETALON_CELLS, "CM_REDRAW_ETALON_CELLS", redrawEtalonCellsCommand},
    {CM_REDRAW_SELECTION, "CM_REDRAW_SELECTION", redrawSelectionCommand},
    {CM_STAT_PARAMETERS, "CM_STAT_PARAMETERS", statParameters},
    {CM_SERIES_PARAMETERS, "CM_SERIES_PARAMETERS", seriesParameters},
    {CM_MAKE_SERIES, "CM_MAKE_SERIES", stageCommand<makeSeries>},
    {CM_REDRAW_RESULTS, "CM_REDRAW_RESULTS", redrawResultsCommand},
    {CM_REDRAW_SUBSET_ROW, "CM_REDRAW_SUBSET_ROW", redrawSubsetRowCommand},
    {CM_REDRAW_GRAPH, "CM_REDRAW_GRAPH", redrawGraphCommand},
    {CM_REDRAW_GRAPH_NOERASE, "CM_REDRAW_GRAPH_NOERASE", redrawGraphNoEraseCommand},
    {CM_REDRAW_RESERVED_SUBSETS, "CM_REDRAW_RESERVED_SUBSETS", redrawReservedSubsetsCommand},
}};

// A linear scan; null for an id without an entry, which onCommand then ignores.
const InternalCommand* findInternalCommand(int id) {
  return findCommandEntry(internalCommands, id);
}

// The aggregate follows PipelineContext's member order, so reordering its members means reordering
// these arguments.
PipelineContext pipelineRun(Shell& shell, platform::Window& window) {
  return PipelineContext{shell.settings, shell.document, shell.generatorStates,
                         shell.frame,    window,         shell.repaintChanges};
}

}  // namespace app
