#pragma once
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

namespace quellmark {

// Stands in for the desktop's page viewer by taking the file URLs it is sent.
class PageViewer : public QObject {
    Q_OBJECT
public:
    PageViewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~PageViewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened << url; }
};

}  // namespace quellmark
