#include "app/AppIdentity.h"

#include <QCoreApplication>
#include <QFileInfo>

// Resources of a static library have to be registered by name before first use.
static void InitIconResources() {
  Q_INIT_RESOURCE(zendrik);
}

namespace zendrik {

QIcon ApplicationIcon() {
  InitIconResources();
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    icon.addFile(QStringLiteral(":/icons/zendrik-%1.png").arg(size), QSize(size, size));
  }
  return icon;
}

QString ApplicationTitle() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

}  // namespace zendrik
