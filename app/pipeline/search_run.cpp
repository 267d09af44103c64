/*
 * Runs a search in two steps: first by the shape of its candidates (a list, one tuple or several
 * tuples), then by the search itself within that shape. Each shape has one fallback engine call,
 * so a search that does not belong to the candidates' shape runs that shape's fallback. Every call
 * gets the same SearchInputs, and only TuplesDetection and recognizeTupleUnknownCount also get
 * debugRepeat. The engine calls' results are dropped.
 */
#include "app/pipeline/search_run.h"

#include "engine/searches.h"
#include "engine/tuple_searches.h"

namespace app {
namespace {

void runListSearch(Search search, const Candidates& c, const SearchInputs& in) {
  switch (search) {
    case Search::kRecognizeEtalonUnknownCount:
      engine::recognizeEtalonUnknownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                          in.savedEnergyProcess, in.chains, in.series);
      break;
    case Search::kRecognizeEtalonKnownCount:
      engine::recognizeEtalonKnownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                        in.savedEnergyProcess, in.chains, in.series);
      break;
    case Search::kPulseEstUnknownCount:
      engine::getPulseEstUnknownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                      in.savedEnergyProcess, in.chains, in.series);
      break;
    // Any search other than the three above ends here as the known-count pulse estimate, including
    // searches meant for tuple candidates.
    default:
      engine::getPulseEstKnownCount(in.owner, in.etalons, c.listCount, c.list, in.Tmin, in.Tmax,
                                    in.savedEnergyProcess, in.chains, in.series);
      break;
  }
}

void runOneTupleSearch(Search search, const Candidates& c, const SearchInputs& in,
                       engine::DebugRepeat& debugRepeat) {
  if (search == Search::kTuplesDetection) {
    engine::TuplesDetection(in.owner, in.etalons, c.tupleLength, c.tuple, c.proceedingMode, in.Tmin, in.Tmax,
                            in.savedEnergyProcess, in.chains, in.series, debugRepeat);
  } else {
    // Every search except kTuplesDetection runs the known-count tuple estimate, which takes no
    // debugRepeat.
    engine::getTuplesEstKnownCount(in.owner, in.etalons, c.tupleLength, c.tuple, c.proceedingMode, in.Tmin,
                                   in.Tmax, in.savedEnergyProcess, in.chains, in.series);
  }
}

void runSeveralTuplesSearch(Search search, const Candidates& c, const SearchInputs& in,
                            engine::DebugRepeat& debugRepeat) {
  if (search == Search::kRecognizeTupleUnknownCount) {
    engine::recognizeTupleUnknownCount(in.owner, in.etalons, c.lengths, c.tuples, c.tupleCount,
                                       c.proceedingMode, in.Tmin, in.Tmax, in.savedEnergyProcess, in.chains,
                                       in.series, debugRepeat);
  } else {
    // Every search except kRecognizeTupleUnknownCount runs the known-count recognition, without
    // debugRepeat.
    engine::recognizeTupleKnownCount(in.owner, in.etalons, c.lengths, c.tuples, c.tupleCount,
                                     c.proceedingMode, in.Tmin, in.Tmax, in.savedEnergyProcess, in.chains,
                                     in.series);
  }
}

}  // namespace

void runSearch(Search search, const Candidates& candidates, const SearchInputs& in,
               engine::DebugRepeat& debugRepeat) {
  // There is no default, so a form outside the three listed runs no search.
  switch (candidates.form) {
    case CandidateForm::kList:
      runListSearch(search, candidates, in);
      break;
    case CandidateForm::kOneTuple:
      runOneTupleSearch(search, candidates, in, debugRepeat);
      break;
    case CandidateForm::kSeveralTuples:
      runSeveralTuplesSearch(search, candidates, in, debugRepeat);
      break;
  }
}

}  // namespace app
