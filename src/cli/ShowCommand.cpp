// show: a summary of a configuration file for people.

#include <iomanip>
#include <ostream>

#include "cli/Commands.h"
#include "cli/ExitCodes.h"
#include "cli/JsonScalars.h"
#include "coeftext/NumberText.h"
#include "configfile/Results.h"
#include "fileio/EscapedText.h"
#include "model/TypeCodes.h"

namespace zendrik {
namespace {

// Names may hold any bytes; shown as their JSON form, they stay on one line and unambiguous.
std::string NameText(const ByteString& name) {
  return BytesToJson(name).dump();
}

// The bounds appear in stored order without being compared, so a reversed range shows as it is.
std::string BoundsText(const Polynomial& polynomial) {
  return ShortestText(polynomial.lowerBound) + " .. " + ShortestText(polynomial.upperBound);
}

void ShowProbes(const Configuration& configuration, std::ostream& out) {
  out << "probes: " << configuration.probes.size() << '\n';
  // With no probes, the count line "probes: 0" stands alone, without column headings.
  if (configuration.probes.empty())
    return;
  // The headings are right-aligned to widths 3, 6, 7, 7, 7 and 7, the same as the setw values
  // below; change both together.
  out << "  #  type  major  order  rowsA  rowsB  name\n";
  int number = 0;
  for (const ProbeRecord& probe : configuration.probes) {
    // A width lasts for one output item only, so each value sets its own. A value wider than its
    // column is not cut but pushes the rest of the row right.
    out << std::setw(3) << ++number << std::setw(6) << probe.typeCode << std::setw(7)
        << MajorType(probe.typeCode) << std::setw(7) << probe.orderKey << std::setw(7)
        << probe.rowsA.size() << std::setw(7) << probe.rowsB.size() << "  " << NameText(probe.name)
        << '\n';
  }
}

// The flag is printed as the configuration holds it, not worked out from the probes here. The
// pairs are listed whatever it says, so "not carried" can stand above a nonzero pair count.
void ShowPairs(const Configuration& configuration, std::ostream& out) {
  out << "correction polynomials: "
      << (configuration.carriesPolynomials ? "carried (a probe of major type 22 or 25)"
                                           : "not carried (no probe of major type 22 or 25)")
      << '\n';
  out << "polynomial pairs: " << configuration.polynomialPairs.size() << '\n';
  int number = 0;
  for (const PolynomialPair& pair : configuration.polynomialPairs) {
    out << std::setw(3) << ++number << "  forward type " << pair.forward.thermocoupleType << ", "
        << BoundsText(pair.forward) << ", " << pair.forward.coefficients.size()
        << " coefficients; inverse type " << pair.inverse.thermocoupleType << ", "
        << BoundsText(pair.inverse) << ", " << pair.inverse.coefficients.size()
        << " coefficients\n";
  }
}

}  // namespace

// Nothing goes to the output stream here until the load has succeeded; otherwise the load_result
// code becomes the exit code.
int RunShow(const std::string& source, const Streams& streams) {
  Configuration configuration;
  if (const int loaded = LoadReported(configuration, source, streams);
      loaded != load_result::kLoaded) {
    return loaded;
  }
  std::ostream& out = streams.out;
  // Escaping keeps a control character in the path, such as a line feed, from breaking up this
  // first line.
  out << fileio::EscapeControlCharacters(source) << '\n';
  ShowProbes(configuration, out);
  out << "table records: " << configuration.tableRecords.size() << '\n';
  out << "compact records: " << configuration.compactRecords.size() << '\n';
  ShowPairs(configuration, out);
  return exit_code::kSuccess;
}

}  // namespace zendrik
