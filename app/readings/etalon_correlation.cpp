/*
 * Computes energy and correlation figures from etalon samples. Every read goes through sample, so
 * each sum runs over exactly L positions and missing or short data counts as zero. Products are
 * added with the engine's wrapping add and multiply. etalonEnergies takes the series' etalon and
 * the required etalons through listedEtalon; in the tuple case, applyTupleCase replaces the energy
 * and the whole correlation range.
 */
#include "app/readings/etalon_correlation.h"

#include <algorithm>
#include <vector>

#include "app/readings/record_bounds.h"
#include "engine/wrapping.h"

namespace app {
namespace {

std::int32_t sample(const engine::PulseHeader& etalon, std::int32_t i, std::uint16_t L) {
  // A read gives 0 outside [0, L), past the etalon's size, or when there is no data. So x shifted
  // by t reads 0 once the index leaves the window.
  if (i < 0 || i >= L || i >= etalon.wSize || etalon.lpData == nullptr) return 0;
  return etalon.lpData[i];
}

std::int32_t correlationAt(const engine::PulseHeader& x, const engine::PulseHeader& y, std::int32_t t,
                           std::uint16_t L) {
  std::int32_t c = 0;
  for (std::int32_t i = 0; i < L; ++i)
    c = engine::wrapAdd(c, engine::wrapMul(sample(x, i + t, L), sample(y, i, L)));
  return c;
}

void widen(CorrelationRange& range, const CorrelationRange& more) {
  range.low = std::min(range.low, more.low);
  range.high = std::max(range.high, more.high);
}

// The series' etalon, when its number names one of the table.
const engine::PulseHeader* seriesEtalonOf(const EnergyEtalons& in) {
  return in.seriesEtalon >= 1 ? listedEtalon(in.table, in.seriesEtalon) : nullptr;
}

// The etalon a number names in the table, or the series' own when it names none.
const engine::PulseHeader* requiredEtalon(const EnergyEtalons& in, std::int32_t number) {
  const engine::PulseHeader* etalon = number >= 1 ? listedEtalon(in.table, number) : nullptr;
  return etalon != nullptr ? etalon : seriesEtalonOf(in);
}

// The etalons of a stored tuple that the table holds.
std::vector<const engine::PulseHeader*> tupleMembers(const EnergyEtalons& in,
                                                     const simulation::RunTuple& tuple) {
  std::vector<const engine::PulseHeader*> members;
  const std::int32_t length = std::min<std::int32_t>(tuple.size, simulation::kRunTupleCapacity);
  for (std::int32_t k = 0; k < length; ++k) {
    if (const engine::PulseHeader* e = listedEtalon(in.table, tuple.members[static_cast<std::size_t>(k)]))
      members.push_back(e);
  }
  return members;
}

void applyTupleCase(const EnergyEtalons& in, EtalonEnergies& values) {
  std::vector<std::vector<const engine::PulseHeader*>> tuples;
  for (const simulation::RunTuple& tuple : in.tuples) tuples.push_back(tupleMembers(in, tuple));
  const std::uint16_t L = in.L;
  bool anyMember = false;
  std::int32_t largest = 0;
  CorrelationRange range;
  for (std::size_t i = 0; i < tuples.size(); ++i) {
    for (const engine::PulseHeader* x : tuples[i]) {
      // The first member sets largest directly instead of being compared with the initial 0, so a
      // negative wrapped energy can still be the result.
      largest = anyMember ? std::max(largest, etalonEnergy(*x, L)) : etalonEnergy(*x, L);
      anyMember = true;
      // Only members of two different tuples are paired, since j starts after i. With fewer than
      // two non-empty tuples, Rmin and Rmax stay 0.
      for (std::size_t j = i + 1; j < tuples.size(); ++j) {
        for (const engine::PulseHeader* y : tuples[j]) widen(range, correlationRange(*x, *y, L));
      }
    }
  }
  // Without a stored member the series' own etalon keeps its energy.
  if (anyMember) values.E = largest;
  // Both ends are overwritten, replacing the Rmin taken from the required etalons.
  values.Rmin = range.low;
  values.Rmax = range.high;
}

}  // namespace

std::int32_t etalonEnergy(const engine::PulseHeader& etalon, std::uint16_t L) {
  std::int32_t e = 0;
  for (std::int32_t i = 0; i < L; ++i)
    e = engine::wrapAdd(e, engine::wrapMul(sample(etalon, i, L), sample(etalon, i, L)));
  return e;
}

std::int32_t smallestSquaredSample(const engine::PulseHeader& etalon, std::uint16_t L) {
  std::int32_t smallest = 0;
  for (std::int32_t i = 0; i < L; ++i) {
    const std::int32_t s = sample(etalon, i, L);
    // The first sample's square seeds the minimum; when L is 0 the result is 0.
    smallest = i == 0 ? s * s : std::min(smallest, s * s);
  }
  return smallest;
}

CorrelationRange correlationRange(const engine::PulseHeader& x, const engine::PulseHeader& y,
                                  std::uint16_t L) {
  CorrelationRange range;
  // t covers 2L+1 shifts; for L 2 that is -2..2, five correlations. The range starts at {0, 0}, so
  // low is never above 0 and high never below 0.
  for (std::int32_t t = -static_cast<std::int32_t>(L); t <= L; ++t) {
    const std::int32_t c = correlationAt(x, y, t, L);
    widen(range, CorrelationRange{c, c});
  }
  return range;
}

EtalonEnergies etalonEnergies(const EnergyEtalons& in) {
  EtalonEnergies values;
  const std::uint16_t L = in.L;
  if (const engine::PulseHeader* own = seriesEtalonOf(in)) {
    values.E = etalonEnergy(*own, L);
    values.m2 = smallestSquaredSample(*own, L);
  }
  const bool listed = in.list != nullptr && in.n >= 1;
  // Without a list, both lookups fall back to the series' etalon. With one entry, b repeats a, so
  // Rmin is then an etalon's correlation with itself.
  const engine::PulseHeader* a = requiredEtalon(in, listed ? in.list[0] : 0);
  const engine::PulseHeader* b = requiredEtalon(in, listed ? in.list[in.n >= 2 ? 1 : 0] : 0);
  if (a != nullptr && b != nullptr) values.Rmin = correlationRange(*a, *b, L).low;
  if (in.tupleCase) applyTupleCase(in, values);
  return values;
}

}  // namespace app
