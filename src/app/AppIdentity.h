#pragma once

#include <QIcon>
#include <QString>

namespace zendrik {

// The application icon (resource 128 of the older tool), in every size that is drawn.
QIcon ApplicationIcon();

// The title of every message box: the executable's file name without its extension.
QString ApplicationTitle();

}  // namespace zendrik
