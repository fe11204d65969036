#include "calibration/RangeFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "calibration/ReferenceFunction.h"

namespace zendrik::calibration {
namespace {

// Fits pieces of one range, each at most once.
class PieceSearch {
 public:
  PieceSearch(const ThermocoupleCurve& curve, const FitSettings& settings)
      : curve_(curve), settings_(settings) {}

  const PieceFit& Fit(double low, double high) {
    const auto key = std::make_pair(low, high);
    auto found = fits_.find(key);
    if (found == fits_.end())
      found = fits_.emplace(key, FitPiece(curve_, {low, high}, settings_)).first;
    return found->second;
  }
  bool Meets(double low, double high) { return Fit(low, high).met; }

  Shortfall ShortfallOver(const TemperatureRange& range, const TemperatureRange& piece,
                          std::size_t tooMany) const {
    const PieceFit best = FitPiece(curve_, piece, settings_, Effort::kBestOfBoth);
    return {range, piece, best.pair.figures, tooMany};
  }

 private:
  const ThermocoupleCurve& curve_;
  const FitSettings& settings_;
  std::map<std::pair<double, double>, PieceFit> fits_;
};

// The places strictly inside (low, high) where the search may cut: multiples of the step, as
// written. Taken one at a time, since the search looks at few of them.
class Cuts {
 public:
  Cuts(double low, double high, double step) : step_(step), first_(std::floor(low / step) + 1) {
    for (int tries = 0; tries < 3 && At(0) <= low && first_ * step_ < high; ++tries)
      ++first_;
    const double last = std::ceil(high / step) - 1;
    count_ = last >= first_ ? static_cast<std::size_t>(last - first_ + 1) : 0;
    while (count_ > 0 && At(count_ - 1) >= high)
      --count_;
  }
  std::size_t size() const { return count_; }
  double At(std::size_t i) const {
    return WrittenNumber((first_ + static_cast<double>(i)) * step_);
  }

 private:
  double step_;
  double first_;
  std::size_t count_ = 0;
};

struct Pieces {
  bool met = false;
  std::vector<double> ends;  // the upper end of each piece, the last one the range's
  TemperatureRange failed;   // not met: the piece where no pair could be found
  bool tooMany = false;      // not met: the pieces ran out before the range did
};

// Where a pair cannot hold even the shortest piece that the step allows (where the curve is
// nearly flat, say), the next piece may end on a tenth of the step, and so on down to this part.
constexpr double kFinestStep = 1e-3;

// The cuts for the next piece from `start`: those of the step, or of the coarsest finer step
// whose first cut a pair can reach; nothing when not even the finest one's can be reached.
std::optional<Cuts> NextCuts(PieceSearch& search, double start, double high, double step) {
  for (double fine = step; fine >= step * kFinestStep * 0.5; fine /= 10) {
    Cuts cuts(start, high, fine);
    if (cuts.size() > 0 && search.Meets(start, cuts.At(0)))
      return cuts;
  }
  return std::nullopt;
}

// From the low end up, each piece as long as a pair can hold: the fewest pieces, as long as a
// pair that holds a range also holds every part of it.
Pieces Greedy(PieceSearch& search, double low, double high, double step, std::size_t limit) {
  Pieces pieces;
  double start = low;
  while (pieces.ends.size() < limit) {
    if (search.Meets(start, high)) {
      pieces.ends.push_back(high);
      pieces.met = true;
      return pieces;
    }
    const std::optional<Cuts> next = NextCuts(search, start, high, step);
    if (!next) {
      const Cuts finest(start, high, step * kFinestStep);
      pieces.failed = {start, finest.size() == 0 ? high : finest.At(0)};
      return pieces;
    }
    const Cuts& cuts = *next;
    std::size_t reach = 0, beyond = cuts.size();  // cuts.At(reach) holds; At(beyond) does not
    while (beyond - reach > 1) {
      const std::size_t middle = reach + (beyond - reach) / 2;
      (search.Meets(start, cuts.At(middle)) ? reach : beyond) = middle;
    }
    pieces.ends.push_back(cuts.At(reach));
    start = pieces.ends.back();
  }
  pieces.failed = {start, high};
  pieces.tooMany = true;
  return pieces;
}

// Every way to choose `count` of the boundaries, in order.
void Choose(const std::vector<double>& boundaries, std::size_t count, std::size_t from,
            std::vector<double>& chosen, std::vector<std::vector<double>>& all) {
  if (chosen.size() == count) {
    all.push_back(chosen);
    return;
  }
  for (std::size_t i = from; i < boundaries.size(); ++i) {
    chosen.push_back(boundaries[i]);
    Choose(boundaries, count, i + 1, chosen, all);
    chosen.pop_back();
  }
}

std::vector<std::vector<double>> Subsets(const std::vector<double>& boundaries, std::size_t count) {
  std::vector<std::vector<double>> all;
  std::vector<double> chosen;
  Choose(boundaries, count, 0, chosen, all);
  return all;
}

// The range cut at the given published boundaries, each part then cut as Greedy does.
std::optional<std::vector<double>> CutAt(PieceSearch& search, const TemperatureRange& range,
                                         const std::vector<double>& boundaries, double step,
                                         std::size_t limit) {
  std::vector<double> ends;
  double start = range.low;
  for (std::size_t i = 0; i <= boundaries.size(); ++i) {
    const double end = i < boundaries.size() ? boundaries[i] : range.high;
    const Pieces part = Greedy(search, start, end, step, limit - std::min(limit, ends.size()));
    if (!part.met)
      return std::nullopt;
    ends.insert(ends.end(), part.ends.begin(), part.ends.end());
    start = end;
  }
  return ends;
}

RangeFit Collected(PieceSearch& search, const TemperatureRange& range,
                   const std::vector<double>& ends, const std::vector<double>& published) {
  RangeFit fit;
  fit.met = true;
  double start = range.low;
  for (const double end : ends) {
    fit.pairs.push_back(search.Fit(start, end).pair);
    if (end != range.high) {
      fit.splits.push_back(end);
      if (std::count(published.begin(), published.end(), end) > 0)
        fit.publishedSplits.push_back(end);
    }
    start = end;
  }
  return fit;
}

}  // namespace

double CutStep(const TemperatureRange& range) {
  return std::pow(10.0, std::floor(std::log10(range.Span())) - 2);
}

RangeFit FitRange(const ThermocoupleCurve& curve, const TemperatureRange& requested,
                  const FitSettings& settings) {
  // The ends as the file will carry them, so that the range measured is the range written.
  const TemperatureRange range{WrittenNumber(requested.low), WrittenNumber(requested.high)};
  PieceSearch search(curve, settings);
  const double step = CutStep(range);
  const Pieces greedy = Greedy(search, range.low, range.high, step, kMaxPairsPerRange);
  if (!greedy.met) {
    // A piece that no pair can hold, or (when the pieces ran out) the whole range as one pair.
    RangeFit fit;
    fit.shortfall = greedy.tooMany ? search.ShortfallOver(requested, range, kMaxPairsPerRange)
                                   : search.ShortfallOver(requested, greedy.failed, 0);
    return fit;
  }
  const std::vector<double> published = PublishedBoundaries(curve.Standard(), range);
  if (greedy.ends.size() == 1)
    return Collected(search, range, greedy.ends, published);

  // As few pieces as the search from the low end found, with as many of them cut at published
  // boundaries as can be.
  const std::size_t fewest = greedy.ends.size();
  for (std::size_t count = std::min(published.size(), fewest - 1); count > 0; --count) {
    for (const std::vector<double>& boundaries : Subsets(published, count)) {
      const auto ends = CutAt(search, range, boundaries, step, fewest);
      if (ends && ends->size() == fewest)
        return Collected(search, range, *ends, published);
    }
  }
  return Collected(search, range, greedy.ends, published);
}

}  // namespace zendrik::calibration
