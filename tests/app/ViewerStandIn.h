#pragma once

// Stands in for the desktop's viewer: catches every "file:" URL handed to QDesktopServices while
// it lives.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace zendrik::testing {

class ViewerStandIn : public QObject {
  Q_OBJECT

 public:
  ViewerStandIn() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~ViewerStandIn() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> opened;

 public slots:
  void Open(const QUrl& url) { opened.append(url); }
};

}  // namespace zendrik::testing
