/*
 * Routes http and https links opened through QDesktopServices to the open() slot instead of a
 * browser, storing each one before onOpen sees it.
 */
#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>

// Catches every address handed to the desktop's browser while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    UrlRecorder()
    {
        // Qt looks the slot up by this string at run time, so a renamed open() would still compile
        // but receive nothing.
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~UrlRecorder() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    QList<QUrl> urls;
    // Runs as each address arrives.
    std::function<void(const QUrl&)> onOpen;
    QStringList addresses() const
    {
        QStringList out;
        for (const QUrl& url : urls)
            out << url.toString(QUrl::FullyEncoded);
        return out;
    }

public slots:
    void open(const QUrl& url)
    {
        urls << url;
        if (onOpen)
            onOpen(url);
    }
};
