#pragma once

#include <Shared/Export.h>

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QUrl>

namespace Shared::Communication {

// Fetches the content of one URL into memory. Every download ends with downloaded(); the
// data, status and text then belong to the transfer that finished last.
class QUENBY_EXPORT FileDownloader : public QObject
{
    Q_OBJECT

public:
    FileDownloader(QObject *parent, const bool &followRedirects);
    ~FileDownloader() override;

    QByteArray downloadedData() const;
    QNetworkReply::NetworkError status() const;
    QString statusString() const;
    // The URL of the last download, or where its redirections led.
    QUrl url() const;

Q_SIGNALS:
    void downloaded(bool success);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);

public Q_SLOTS:
    void download(QUrl url);

private Q_SLOTS:
    void fileDownloaded(QNetworkReply *pReply);

private:
    const bool m_followRedirects;
    QNetworkAccessManager m_manager;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_data;
    QNetworkReply::NetworkError m_status = QNetworkReply::NoError;
    QString m_statusText;
    QUrl m_url;
};

} // namespace Shared::Communication
