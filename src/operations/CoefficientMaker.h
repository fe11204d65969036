#pragma once

// Make Coefficients, free of any toolkit: the inputs of a fit and a table of a calibration's
// points, typed or pasted from a spreadsheet; what the fitting core makes of them as soon as
// they are whole (a row per pair, each point's residual, the picture of the fit), or why it
// cannot and what would help; and Save, which writes the coefficients file as `zendrik-cli fit`
// writes it. The window of each desktop shows this and routes the user's actions to it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calibration/FitRequest.h"
#include "calibration/FitResult.h"
#include "operations/DialogServices.h"
#include "operations/FitSettings.h"
#include "operations/Plot.h"

namespace zendrik {

// A pair type that the probes of the source need, with their names.
struct PairTypeOffer {
  std::int32_t typeCode = 0;
  std::string probes;  // "Kiln top", or several names joined by ", "

  friend bool operator==(const PairTypeOffer&, const PairTypeOffer&) = default;
};

// The type codes of the source's probes that need polynomial pairs, in the probes' order;
// none when the source does not load.
std::vector<PairTypeOffer> PairTypeOffers(const std::string& sourcePath);

// "2201 (Kiln top)": what a pair type field offers; its number is what counts.
std::string OfferText(const PairTypeOffer& offer);

// The inputs other than the points, in the order the window shows them.
enum class FitInput { kStandard, kRanges, kPairType, kDegree, kTolerance, kForwardTolerance };

struct InputProblem {
  FitInput input = FitInput::kRanges;
  std::string reason;  // for people, with the input's label
};

// The columns of the points table.
enum class PointColumn { kTemperature, kValue };

struct PointRow {
  std::string temperature;
  std::string value;  // EMF (mV) or error (degC)
};

struct CellProblem {
  std::size_t row = 0;  // from 0
  PointColumn column = PointColumn::kTemperature;
  std::string reason;  // for people, with the row and column
};

// A row of the results, one per pair, as text under messages::kFitColumns. The reading is the
// headline: the inverse applied to the thermocouple's EMF, against the true temperature.
struct FitRow {
  std::string pair;          // "1"
  std::string range;         // "[0, 500]"
  std::string coefficients;  // "12 + 12"
  std::string reading;       // "max 0.0046 at 211.35"
  std::string forward;       // "max 0.00025 at 261.5; 0.0021 at 250": mV, then degC
  std::string roundTrip;     // "max 0.0039 at 211.35"
  bool passed = false;       // shown as messages::ResultText
};

// What the points give beside their temperatures.
using PointForm = calibration::PointForm;

// The degrees of the deviation function that the windows offer: messages::kAutomaticDegree,
// then "0" up to the highest that the fit takes.
std::vector<std::string> DegreeChoices();

// A row's texts in the order of messages::kFitColumns, for every window alike.
std::vector<std::string> FitRowCells(const FitRow& row);

// A point's residual as the table shows it beside the point; empty for a row that is no point.
struct ResidualText {
  std::string millivolts;
  std::string degrees;
};

// What the window shows for the inputs as they stand.
struct MakerOutcome {
  std::optional<InputProblem> inputProblem;  // the first input that is not whole
  std::vector<CellProblem> cellProblems;     // every cell that is not
  std::string status;                        // one line: what was fitted, or why nothing was
  std::string note;  // what would help a fit that failed, or how its ranges were split
  std::vector<FitRow> rows;
  std::vector<ResidualText> residuals;  // one per row of the table
  plot::Figure figure;                  // a cell per pair; none when nothing was fitted
  bool canSave = false;
};

class CoefficientMaker {
 public:
  // Starts from the remembered inputs (the defaults where none are), the points' form among
  // them, with the first offer as the pair type when none is remembered or no offer has it.
  // `proposedName` is where Save's dialog starts.
  CoefficientMaker(DialogServices& services, std::vector<PairTypeOffer> offers,
                   std::string proposedName);

  FitSettings inputs;  // as typed
  calibration::PointForm pointForm = calibration::PointForm::kEmf;
  std::vector<PointRow> rows;

  const std::vector<PairTypeOffer>& offers() const { return m_offers; }

  // Text copied from a spreadsheet, into the table from the cell at `row` and `column` on: a
  // line a row, cells split at tabs (at semicolons, else at blanks, where a line has none);
  // blank lines and "#" comments are skipped, cells beyond the second column dropped. The table
  // grows to hold it. Returns the number of rows filled.
  std::size_t Paste(std::size_t row, PointColumn column, std::string_view text);

  // Reads the inputs and the table and fits when they are whole. While the pair type is the one
  // taken in place of a remembered type that no probe of the source has, the note says so.
  const MakerOutcome& Evaluate();
  const MakerOutcome& outcome() const { return m_outcome; }

  // Save...: evaluates, and when the fit can be saved asks for the file's name as Print
  // Coefficients asks for a listing's, writes the file as `zendrik-cli fit` writes it and
  // remembers the inputs. The path written, or nothing when the fit could not be saved, the
  // user cancelled or the writing failed (each failure said in a message).
  std::optional<std::string> Save();
  // The path of the last Save that wrote.
  const std::optional<std::string>& saved() const { return m_saved; }

 private:
  DialogServices& m_services;
  std::vector<PairTypeOffer> m_offers;
  std::string m_proposedName;
  MakerOutcome m_outcome;
  calibration::FitRequest m_request;  // of the last Evaluate
  calibration::FitResult m_result;
  std::optional<std::string> m_saved;
  std::string m_pairTypeNote;  // why the remembered pair type gave way; "" when it did not

  void EvaluateInputs();
};

}  // namespace zendrik
