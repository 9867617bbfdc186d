#pragma once

#include <Shared/Export.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QUrl>

#include <map>

class QTimer;

namespace Shared::Communication {

// Fetches the content of one URL into memory. Every download ends with downloaded(); the
// data, status and text then belong to the transfer that finished last.
//
// Every transfer is bounded in time and in bytes (see Limits). A transfer that passes a bound
// ends as failed: downloaded(false), status() TimeoutError for a bound in time and
// UnknownContentError for one in bytes, statusString() the reason, and no data. Content is
// asked for and taken only as it is, never compressed, so that what arrives is what is kept.
// An answer that redirects elsewhere, when redirections are not followed (or may not be), is
// no content either: it fails with UnknownContentError and names where it points.
class QUENBY_EXPORT FileDownloader : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // From the request until the connection is up (https: the TLS handshake done).
        int connectTimeoutMs = 15000;
        // From then on until the answer's header is complete (http: from the request on).
        int answerTimeoutMs = 30000;
        // Once the header is complete, each such window brings at least the minimum of bytes.
        int progressWindowMs = 30000;
        qint64 minimumBytesPerWindow = 1024;
        // The body's size, announced and received.
        qint64 maximumSize = 16 * 1024 * 1024;
        // From the request to the end of the whole transfer: this bound, plus, with a rate set,
        // the time the body takes at that rate (its announced size, else the maximum size).
        int totalTimeoutMs = 60000;
        qint64 totalBytesPerSecond = 0;
    };

    FileDownloader(QObject *parent, const bool &followRedirects);
    ~FileDownloader() override;

    // For the transfers started from now on.
    void setLimits(const Limits &limits);
    Limits limits() const;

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
    struct Transfer
    {
        Limits limits;
        QByteArray data;
        QTimer *phase = nullptr;
        QTimer *progress = nullptr;
        QTimer *total = nullptr;
        QElapsedTimer started;
        qint64 totalMs = 0;
        qint64 windowBytes = 0;
        // An https transfer until its TLS handshake is done.
        bool connecting = false;
        bool failed = false;
        QNetworkReply::NetworkError failure = QNetworkReply::NoError;
        QString reason;
    };

    void onEncrypted(QNetworkReply *reply);
    void onMetaDataChanged(QNetworkReply *reply);
    void onReadyRead(QNetworkReply *reply);
    void onProgressWindow(QNetworkReply *reply);
    // Starts the transfer's overall bound for a body of the size, less the time gone by.
    void startTotalBound(Transfer &transfer, qint64 size);
    void fail(QNetworkReply *reply, QNetworkReply::NetworkError error, const QString &reason);

    const bool m_followRedirects;
    QNetworkAccessManager m_manager;
    QNetworkReply *m_reply = nullptr;
    Limits m_limits;
    std::map<QNetworkReply *, Transfer> m_transfers;
    QByteArray m_data;
    QNetworkReply::NetworkError m_status = QNetworkReply::NoError;
    QString m_statusText;
    QUrl m_url;
};

} // namespace Shared::Communication
