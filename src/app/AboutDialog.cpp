/*
 * Builds the dialog from template coordinates, adding the controls between the template's
 * construction and its Finish; OK is the default button, so Enter closes the dialog as well.
 */
#include "app/AboutDialog.h"

#include "app/AppIdentity.h"
#include "app/DialogTemplate.h"

namespace zendrik {

CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
  DialogTemplate layout(*this, "About Zendrik", 235, 55);
  layout.IconImage(ApplicationIcon(), {11, 17, 20, 20});
  layout.Static("Zendrik Version 1.0", {40, 10, 119, 8});
  QPushButton* ok = layout.Button(1, "OK", {178, 7, 50, 14});
  layout.Finish();
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setWindowIcon(ApplicationIcon());
}

}  // namespace zendrik
