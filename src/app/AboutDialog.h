#pragma once

#include <QDialog>

namespace zendrik {

// "About Zendrik": the icon, the version line and "OK"; Escape closes it as well.
class CAboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDialog(QWidget* parent = nullptr);
};

}  // namespace zendrik
