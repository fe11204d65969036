// Make Coefficients: the window that turns a calibration's points into a coefficients file;
// the file it saves becomes the coefficients file that Convert then reads.

#include "operations/CoefficientMaker.h"
#include "operations/MainDialogCommands.h"

namespace zendrik {

void MainDialogCommands::OnMakeCoefficients() {
  CoefficientMaker maker(m_services, PairTypeOffers(m_sourcePath), m_coefficientsPath);
  m_services.ShowMakeCoefficients(maker);
  if (maker.saved())
    m_coefficientsPath = *maker.saved();
}

}  // namespace zendrik
