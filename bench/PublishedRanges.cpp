// Lists the temperature span of every published inverse range of the reference functions compiled
// into the program, one a line: the letter, the lower and upper temperature (degC) and the stated
// error band of the published inverse (degC). scripts/fit-table.sh fits each span with zendrik-cli.

#include <cstdio>

#include "calibration/ReferenceData.h"

int main() {
  for (const auto& standard : zendrik::calibration::ReferenceStandards()) {
    for (const auto& inverse : standard.inverse) {
      std::printf("%c %.10g %.10g %.10g %.10g\n", standard.letter, inverse.tmin, inverse.tmax,
                  inverse.errorMin, inverse.errorMax);
    }
  }
  return 0;
}
