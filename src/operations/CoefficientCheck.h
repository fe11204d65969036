#pragma once

// What the dialog's Check Coefficients shows: the curve checks of every polynomial pair that
// Convert would store, one row each, and the picture of them. Nothing is written.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "model/Configuration.h"
#include "operations/CurveChecks.h"

namespace zendrik {

// One row of the check window, as text.
struct CheckRow {
  std::string pair;       // "1"
  std::string forward;    // "2201 [-200, 0]"
  std::string inverse;    // "2201 [-5.891, 0]"
  std::string roundTrip;  // "max 0.0384 at -200", or what kept the pair from being sampled
  bool passed = false;    // shown as messages::ResultText
};

// A row's texts in the order of kCheckHeadings, for every window and the report alike.
std::vector<std::string> CheckRowCells(const CheckRow& row);

// The headings of a row's columns. The file stores no units, so each range and the round trip's
// error are named by the quantity the pair's direction gives them, as the model names them: the
// forward polynomial takes temperatures, the inverse EMFs, and a round trip ends in temperature.
inline constexpr std::array<const char*, 5> kCheckHeadings = {
    "Pair", "Forward type [temperature range]", "Inverse type [EMF range]",
    "Worst round trip [temperature]", "Result"};

struct CoefficientCheck {
  std::string origin;  // the coefficients file, or the source when its own pairs were checked
  double tolerance = 0.0;
  std::vector<PolynomialPair> pairs;
  std::vector<CurveFindings> findings;  // one per pair, in the same order
  // What Convert would quietly do with these pairs, and where the pairs of a type leave an EMF
  // without an inverse or give it two.
  std::vector<std::string> warnings;

  bool AllPassed() const;
  std::vector<CheckRow> Rows() const;
  // "pairs.txt: 5 polynomial pairs; 1 of them fails (round-trip tolerance 0.5)."
  std::string Summary() const;
  // The picture that `zendrik-cli curves --svg` draws of the same pairs.
  std::string Svg() const;
  // The plot of the pair at `index` (from 0) alone.
  std::string PairSvg(std::size_t index) const;
  // Everything the check window shows, as one picture: the summary, the warnings, the rows under
  // their headings and the plots.
  std::string ReportSvg() const;
};

// Checks the pairs as they stand in the configuration; `origin` names where they came from.
CoefficientCheck CheckPairs(const Configuration& configuration, const std::string& origin,
                            double tolerance);

}  // namespace zendrik
