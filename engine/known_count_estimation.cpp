// The searches for a given pulse count: every pulse any etalon of a list, or the etalons following a tuple.
#include <algorithm>
#include <string>

#include "engine/search/chain_insertion.h"
#include "engine/search/detected_pulses.h"
#include "engine/search/pulse_recursion.h"
#include "engine/search/run_refusal.h"
#include "engine/search/search_costs.h"
#include "engine/search/tuple_chain.h"
#include "engine/searches.h"
#include "platform/message_box.h"
#include "platform/text_format.h"

namespace engine {
namespace {

using search::ChainCountKind;
using search::PulseCandidates;
using search::PulseProblem;
using search::RecursionEnd;
using search::RecursionLayout;
using search::RecursionWork;
using search::SearchLimits;

// The chains reset and one chain over the stored windows, with `candidates` for every pulse; shared by the
// list search and its tuple-rotated variant. The detected fields are those of the chain (pretender 0 of the
// emptied record).
void estimateOneChain(SeriesHeader& series, ChainsHeader& chains, const PulseCandidates& candidates,
                      RecursionWork& work, std::uint16_t Tmin, std::uint16_t Tmax) {
  // The chains are reset to the series' own count before anything else, so even an empty candidate
  // list leaves the chains emptied and the estimated count 0.
  const std::int32_t M = series.wImpulseQuantity;
  const auto pulses = static_cast<std::uint16_t>(M);
  search::resetChains(chains, pulses, pulses, pulses, true);
  if (candidates.size == 0) {
    series.wEstQuantity = 0;
    return;
  }
  // pulseProblem leaves the stored-window source null; pointing it at the series makes the
  // recursion use the windows kept in the record.
  PulseProblem problem = search::pulseProblem(series, Tmin, Tmax, M);
  problem.windows.stored = &series;
  problem.candidates = candidates;
  const RecursionEnd end = search::runPulseRecursion(problem, work.rows());
  // Without an end or a predecessor the rows hold no chain: nothing is offered and the detected fields stay.
  if (!search::readChain(problem, work.rows(), end.end, work)) return;
  const search::TupleChain& chain = work.chain;
  // The chain reaches the chains record with its end cost before its starts, kept parts and etalon
  // numbers are copied into the series' detected fields.
  chain.offerTo(chains, end.cost);
  search::writeDetectedFields(series, M, chain.etalons, chain.starts, chain.begins, chain.ends);
}

// Packs the sizes RecursionWork::allocate carves: rows of N = dwSeriesSize starts for each pulse
// and one prefix row per candidate; etalonRows adds rows of chosen etalon numbers, and zeroed is
// passed to the data block's allocation.
RecursionLayout knownCountLayout(const SeriesHeader& series, std::int32_t pulses, std::size_t candidates,
                                 bool etalonRows, bool zeroed) {
  RecursionLayout layout;
  layout.pulses = pulses;
  layout.N = series.dwSeriesSize;
  layout.candidates = candidates;
  layout.L = series.wImpulseSize;
  layout.etalonRows = etalonRows;
  layout.zeroed = zeroed;
  return layout;
}

// Every piece of the text is one number.
constexpr std::size_t kPieceLimit = 31;

// Builds the message of the repeats search: the tuple and the selected subset printed one lower
// than stored, then M rows of the tuple rotated by the row index, then M rows of the unchanged
// list. Example: tuple {5, 7, 9} prints as 4 6 8, and row 2 reads 7 9 5. With a = 0 the rotation
// loop never runs, so no modulus by zero is taken.
std::string repeatsText(std::uint16_t listCount, const std::uint16_t* list, std::uint32_t a,
                        const std::int32_t* tuple, const SeriesHeader& series) {
  std::string text;
  platform::appendFormatted<kPieceLimit>(text, "Tuples subset [%u]:\n", a);
  for (std::uint32_t j = 0; j < a; ++j)
    platform::appendFormatted<kPieceLimit>(text, " %lld ", tuple[j] - 1LL);
  text += "\n\n";
  platform::appendFormatted<kPieceLimit>(text, "Selected subset list [%d]:\n", series.wSelectedSubsetSize);
  for (std::uint16_t j = 0; j < series.wSelectedSubsetSize; ++j) {
    platform::appendFormatted<kPieceLimit>(text, " %lld ", series.lpSelectedSubset[j] - 1LL);
  }
  text += "\n";
  const std::int32_t M = series.wImpulseQuantity;
  for (std::int32_t r = 0; r < M; ++r) {
    platform::appendFormatted<kPieceLimit>(text, " %d: ", r + 1);
    for (std::uint32_t j = 0; j < a; ++j)
      platform::appendFormatted<kPieceLimit>(text, " %d ", tuple[(r + j) % a]);
    text += "\n";
  }
  for (std::int32_t r = 0; r < M; ++r) {
    platform::appendFormatted<kPieceLimit>(text, " %d: ", r + 1);
    for (std::uint16_t e = 0; e < listCount; ++e)
      platform::appendFormatted<kPieceLimit>(text, " %d ", list[e]);
    text += "\n";
  }
  return text;
}

// What the two tuple searches do before their shifts: the refusal check, the work memory (rows for the
// series' own count or for its largest one), the members' candidate tables and the chains reset.
struct TupleSearchSetup {
  platform::Window* owner;
  const PulseHeader* etalons;
  std::uint32_t a;
  const std::int32_t* tuple;
  std::uint16_t proceedingMode;
  std::uint16_t Tmin, Tmax, level;
  ChainsHeader* chains;
  SeriesHeader* series;
  RecursionWork work{};
  bool usable = false;
  std::uint32_t shifts = 0;

  bool start(const char* name, ChainCountKind kind) {
    // Mode 1 follows the tuple from one entry shift only; any other mode asks for a shifts, one
    // for each member.
    shifts = proceedingMode == 1 ? 1 : a;
    usable = series != nullptr && search::tupleFollowable(etalons, a, tuple, series->wImpulseSize);
    SearchLimits limits{kind, Tmin, Tmax, false};
    // For the each-count search the refusal check is told that every count runs once per shift; an
    // unusable tuple keeps the default.
    if (kind == ChainCountKind::kEachCount && usable) limits.recursionsPerCount = shifts;
    if (search::refuseRun(owner, name, series, chains, limits)) return false;
    // The known-count search sizes the rows for wImpulseQuantity pulses; the each-count search
    // sizes them once for wMaxPulses, so that every smaller count reuses the same memory.
    const std::uint16_t pulses =
        kind == ChainCountKind::kKnownCount ? series->wImpulseQuantity : series->wMaxPulses;
    RecursionLayout layout = knownCountLayout(*series, pulses, a, false, true);
    layout.memberParts = true;  // every shift and every count meets the members at the same starts
    if (!work.allocate(owner, layout)) return false;
    // An unfollowable tuple puts no candidates in the table, yet start still succeeds and resets
    // the chains, leaving each caller to handle usable being false.
    if (usable) work.addCandidates(etalons, tuple, a, level);
    if (chains != nullptr) search::resetChains(*chains, pulses, pulses, pulses, true);
    return true;
  }

  // Offers the chain of every entry shift for a chain of M pulses in computed windows, and makes each chain
  // strictly cheaper than `best` the detected chain. Returns true when some chain became detected.
  bool offerShifts(std::int32_t M, std::int32_t& best) {
    bool detected = false;
    search::followEntryShifts(search::pulseProblem(*series, Tmin, Tmax, M), work, a, shifts,
                              [&](const search::TupleChain& chain, std::int32_t cost) {
                                // Every shift's chain reaches the chains record, detected or not.
                                // Ties keep the earlier chain: with best at the sentinel and
                                // shifts costing 50, 40, 40, the first 40 is detected and the
                                // second is only offered. best persists across calls, so in the
                                // each-count search a later count must beat every earlier one.
                                if (chains != nullptr) chain.offerTo(*chains, cost);
                                if (!(cost < best)) return;
                                best = cost;
                                detected = true;
                                chain.writeDetected(*series);
                              });
    return detected;
  }
};

}  // namespace

std::int32_t getPulseEstKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                   std::uint16_t listCount, const std::uint16_t* list, std::uint16_t Tmin,
                                   std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                   SeriesHeader* series) {
  if (list == nullptr) listCount = 0;  // a missing list names no candidate
  // A refused run returns 0 before any allocation; the final true in the limits is what these list
  // searches pass where the tuple searches pass false.
  if (search::refuseRun(owner, "getPulseEstKnownCount", series, chains,
                        SearchLimits{ChainCountKind::kKnownCount, Tmin, Tmax, true})) {
    return 0;
  }
  const std::int32_t M = series->wImpulseQuantity;
  RecursionWork work;
  // Etalon-number rows are kept so that readChain can report which listed etalon fills each pulse;
  // the data block is not asked to be zeroed.
  if (!work.allocate(owner, knownCountLayout(*series, M, listCount, true, false))) return 0;
  // usable is the number of candidates addCandidates placed in the table; it serves as both the
  // size and the count, starting from candidate 0.
  const std::size_t usable = work.addCandidates(etalons, list, listCount, level);
  estimateOneChain(*series, *chains, PulseCandidates{work.candidates(), usable, usable, 0, false}, work, Tmin,
                   Tmax);
  // Returns 1 once the search has run, even when no chain was found; 0 comes only from a refusal
  // or a failed allocation.
  return 1;
}

std::int32_t getPulseEstAsRepeats(platform::Window* owner, const PulseHeader* etalons,
                                  std::uint16_t listCount, const std::uint16_t* list,
                                  std::uint32_t tupleLength, const std::int32_t* tuple, std::uint16_t Tmin,
                                  std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains,
                                  SeriesHeader* series) {
  if (list == nullptr) listCount = 0;  // a missing list names no candidate
  if (search::refuseRun(owner, "getPulseEstAsRepeats", series, chains,
                        SearchLimits{ChainCountKind::kKnownCount, Tmin, Tmax, true})) {
    return 0;
  }
  const std::int32_t M = series->wImpulseQuantity;
  RecursionWork work;
  // The table is sized for the tuple's members rather than the list: here the list appears only in
  // the message.
  if (!work.allocate(owner, knownCountLayout(*series, M, tupleLength, true, false))) return 0;
  const bool usable = search::tupleFollowable(etalons, tupleLength, tuple, series->wImpulseSize);
  if (usable) work.addCandidates(etalons, tuple, tupleLength, level);
  // The message is shown before the search runs; a null tuple is shown with no members.
  platform::messageBox(owner,
                       repeatsText(listCount, list, tuple != nullptr ? tupleLength : 0, tuple, *series),
                       "getPulseEstAsRepeats", platform::kMessageOk);
  // An unfollowable tuple gives no candidates, so estimateOneChain only resets the chains and sets
  // the estimated count to 0.
  const std::size_t members = usable ? tupleLength : 0;
  estimateOneChain(*series, *chains, PulseCandidates{work.candidates(), members, members, 0, true}, work,
                   Tmin, Tmax);
  return 1;
}

std::int32_t getTuplesEstKnownCount(platform::Window* owner, const PulseHeader* etalons,
                                    std::uint32_t tupleLength, const std::int32_t* tuple,
                                    std::uint16_t proceedingMode, std::uint16_t Tmin, std::uint16_t Tmax,
                                    std::uint16_t level, ChainsHeader* chains, SeriesHeader* series) {
  TupleSearchSetup run{owner, etalons, tupleLength, tuple, proceedingMode, Tmin, Tmax, level, chains, series};
  if (!run.start("getTuplesEstKnownCount", ChainCountKind::kKnownCount)) return 0;
  const std::int32_t M = series->wImpulseQuantity;
  std::int32_t best = search::kWinnerSentinel;
  if (run.usable) run.offerShifts(M, best);
  if (!run.usable) {
    // With no usable tuple no shift ran, and the chains reset in start stay empty.
    search::reportNoDetectedChain(*series, nullptr);
    return 1;
  }
  // A usable tuple sets the estimated count to M, whatever offerShifts returned.
  series->wEstQuantity = static_cast<std::uint16_t>(M);
  return 1;
}

std::int32_t getTuplesEstEachCount(platform::Window* owner, const PulseHeader* etalons,
                                   std::uint32_t tupleLength, const std::int32_t* tuple,
                                   std::uint16_t proceedingMode, std::uint16_t Tmin, std::uint16_t Tmax,
                                   std::uint16_t level, ChainsHeader* chains, SeriesHeader* series) {
  TupleSearchSetup run{owner, etalons, tupleLength, tuple, proceedingMode, Tmin, Tmax, level, chains, series};
  if (!run.start("getTuplesEstEachCount", ChainCountKind::kEachCount)) return 0;
  std::int32_t best = search::kWinnerSentinel;
  std::int32_t detectedCount = 0;
  // Counts run upward from wMinPulses but never from 0; an unusable tuple runs none, so the
  // estimate stays 0.
  for (std::int32_t M = std::max<std::int32_t>(series->wMinPulses, 1); run.usable && M <= series->wMaxPulses;
       ++M) {
    // Since best is shared and only a strictly cheaper chain is detected, the last count that
    // detects is the count of the cheapest chain, and the smaller count wins among equal costs.
    // Example: bests of 30 at M = 2, 25 at M = 3 and 25 at M = 4 give detectedCount 3.
    if (run.offerShifts(M, best)) detectedCount = M;
  }
  series->wEstQuantity = static_cast<std::uint16_t>(detectedCount);
  return 1;
}

}  // namespace engine
