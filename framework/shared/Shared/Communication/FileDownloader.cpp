#include "FileDownloader.h"

#include <Shared/Logging/Log.h>

#include <QNetworkRequest>
#include <QTimer>

#include <limits>

namespace Shared::Communication {

namespace {

// What Qt holds for a reply before the downloader takes it.
constexpr qint64 FileDownloaderReadBufferSize = 256 * 1024;

QTimer *FileDownloaderTimer(QNetworkReply *reply, bool singleShot)
{
    auto *timer = new QTimer(reply);
    timer->setSingleShot(singleShot);
    return timer;
}

QString FileDownloaderOversizeText(qint64 maximumSize)
{
    return QStringLiteral("More than %1 bytes arrived").arg(maximumSize);
}

} // namespace

FileDownloader::FileDownloader(QObject *parent, const bool &followRedirects)
    : QObject(parent), m_followRedirects(followRedirects)
{
    connect(&m_manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
}

FileDownloader::~FileDownloader() = default;

void FileDownloader::setLimits(const Limits &limits)
{
    m_limits = limits;
}

FileDownloader::Limits FileDownloader::limits() const
{
    return m_limits;
}

QByteArray FileDownloader::downloadedData() const
{
    return m_data;
}

QNetworkReply::NetworkError FileDownloader::status() const
{
    return m_status;
}

QString FileDownloader::statusString() const
{
    return m_statusText;
}

QUrl FileDownloader::url() const
{
    return m_url;
}

void FileDownloader::download(QUrl url)
{
    m_url = url;
    QNetworkRequest request(url);
    // Without this, Qt hands a redirection back as the finished transfer. The manager then
    // follows it within the same reply (never from https to http, a bounded number of hops),
    // so one download still ends in exactly one downloaded().
    if (m_followRedirects)
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::NoLessSafeRedirectPolicy);
    // Asked for by name, Qt neither offers nor unpacks compressed content: a small body cannot
    // grow into a large one here.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_manager.get(request);
    m_reply = reply;
    reply->setReadBufferSize(FileDownloaderReadBufferSize);

    Transfer &transfer = m_transfers[reply];
    transfer.limits = m_limits;
    transfer.phase = FileDownloaderTimer(reply, true);
    transfer.progress = FileDownloaderTimer(reply, false);
    transfer.total = FileDownloaderTimer(reply, true);
    transfer.connecting = url.scheme() == QLatin1String("https");
    connect(transfer.phase, &QTimer::timeout, this, [this, reply] {
        const auto it = m_transfers.find(reply);
        if (it == m_transfers.end())
            return;
        const Limits &limits = it->second.limits;
        fail(reply, QNetworkReply::TimeoutError,
             it->second.connecting
                 ? QStringLiteral("No connection within %1 ms").arg(limits.connectTimeoutMs)
                 : QStringLiteral("No complete answer header within %1 ms")
                       .arg(limits.answerTimeoutMs));
    });
    connect(transfer.progress, &QTimer::timeout, this, [this, reply] { onProgressWindow(reply); });
    connect(transfer.total, &QTimer::timeout, this, [this, reply] {
        const auto it = m_transfers.find(reply);
        if (it != m_transfers.end())
            fail(reply, QNetworkReply::TimeoutError,
                 QStringLiteral("The transfer did not end within %1 ms").arg(it->second.totalMs));
    });
    transfer.started.start();
    startTotalBound(transfer, transfer.limits.maximumSize);
    transfer.phase->start(transfer.connecting ? transfer.limits.connectTimeoutMs
                                              : transfer.limits.answerTimeoutMs);

    connect(reply, &QNetworkReply::encrypted, this, [this, reply] { onEncrypted(reply); });
    connect(reply, &QNetworkReply::metaDataChanged, this,
            [this, reply] { onMetaDataChanged(reply); });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onReadyRead(reply); });
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgress);
    if (m_followRedirects)
        connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
            if (reply == m_reply)
                m_url = m_url.resolved(target);
        });
}

void FileDownloader::onEncrypted(QNetworkReply *reply)
{
    const auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || !it->second.connecting)
        return;
    it->second.connecting = false;
    it->second.phase->start(it->second.limits.answerTimeoutMs);
}

void FileDownloader::onMetaDataChanged(QNetworkReply *reply)
{
    const auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || it->second.failed)
        return;
    Transfer &transfer = it->second;
    transfer.phase->stop();
    if (!transfer.progress->isActive())
        transfer.progress->start(transfer.limits.progressWindowMs);
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity") {
        fail(reply, QNetworkReply::UnknownContentError,
             QStringLiteral("The answer is encoded (%1); only plain content is taken")
                 .arg(QString::fromLatin1(encoding)));
        return;
    }
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && announced > transfer.limits.maximumSize) {
        fail(reply, QNetworkReply::UnknownContentError,
             QStringLiteral("The announced size of %1 bytes is above the limit of %2 bytes")
                 .arg(announced)
                 .arg(transfer.limits.maximumSize));
        return;
    }
    if (known && announced >= 0 && transfer.limits.totalBytesPerSecond > 0)
        startTotalBound(transfer, announced);
}

void FileDownloader::startTotalBound(Transfer &transfer, qint64 size)
{
    qint64 bound = qMax(0, transfer.limits.totalTimeoutMs);
    if (transfer.limits.totalBytesPerSecond > 0)
        bound += qMax<qint64>(size, 0) / transfer.limits.totalBytesPerSecond * 1000;
    transfer.totalMs = qMin<qint64>(bound, std::numeric_limits<int>::max());
    transfer.total->start(int(qMax<qint64>(transfer.totalMs - transfer.started.elapsed(), 0)));
}

void FileDownloader::onReadyRead(QNetworkReply *reply)
{
    const auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || it->second.failed)
        return;
    Transfer &transfer = it->second;
    const QByteArray chunk = reply->read(transfer.limits.maximumSize + 1 - transfer.data.size());
    transfer.data += chunk;
    transfer.windowBytes += chunk.size();
    if (transfer.data.size() > transfer.limits.maximumSize)
        fail(reply, QNetworkReply::UnknownContentError,
             FileDownloaderOversizeText(transfer.limits.maximumSize));
}

void FileDownloader::onProgressWindow(QNetworkReply *reply)
{
    const auto it = m_transfers.find(reply);
    if (it == m_transfers.end() || it->second.failed)
        return;
    Transfer &transfer = it->second;
    if (transfer.windowBytes < transfer.limits.minimumBytesPerWindow) {
        fail(reply, QNetworkReply::TimeoutError,
             QStringLiteral("Fewer than %1 bytes arrived within %2 ms")
                 .arg(transfer.limits.minimumBytesPerWindow)
                 .arg(transfer.limits.progressWindowMs));
        return;
    }
    transfer.windowBytes = 0;
}

void FileDownloader::fail(QNetworkReply *reply, QNetworkReply::NetworkError error,
                          const QString &reason)
{
    Transfer &transfer = m_transfers[reply];
    if (transfer.failed)
        return;
    transfer.failed = true;
    transfer.failure = error;
    transfer.reason = reason;
    transfer.data.clear();
    transfer.phase->stop();
    transfer.progress->stop();
    transfer.total->stop();
    MODULE_LOG().warning() << "FileDownloader::download() url=" << reply->url().toString()
                           << " failed: " << reason;
    // Ends the reply: the manager's finished() comes from within.
    reply->abort();
}

void FileDownloader::fileDownloaded(QNetworkReply *pReply)
{
    if (!pReply)
        return;
    Transfer transfer;
    if (const auto it = m_transfers.find(pReply); it != m_transfers.end()) {
        transfer = std::move(it->second);
        m_transfers.erase(it);
    }
    if (transfer.failed) {
        m_data.clear();
        m_status = transfer.failure;
        m_statusText = transfer.reason;
    } else {
        m_data =
            transfer.data + pReply->read(transfer.limits.maximumSize + 1 - transfer.data.size());
        m_status = pReply->error();
        m_statusText = pReply->errorString();
        const QVariant target = pReply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (m_data.size() > transfer.limits.maximumSize) {
            m_data.clear();
            m_status = QNetworkReply::UnknownContentError;
            m_statusText = FileDownloaderOversizeText(transfer.limits.maximumSize);
        } else if (m_status == QNetworkReply::NoError && target.isValid()) {
            // The body of a redirection is not the content asked for.
            m_data.clear();
            m_status = QNetworkReply::UnknownContentError;
            m_statusText = QStringLiteral("The answer redirects to %1, which is not followed")
                               .arg(pReply->url().resolved(target.toUrl()).toString());
            MODULE_LOG().warning() << "FileDownloader::download() url=" << pReply->url().toString()
                                   << " failed: " << m_statusText;
        }
    }
    if (transfer.phase) {
        transfer.phase->stop();
        transfer.progress->stop();
        transfer.total->stop();
    }
    pReply->deleteLater();
    if (pReply == m_reply)
        m_reply = nullptr;
    Q_EMIT downloaded(m_status == QNetworkReply::NoError);
}

} // namespace Shared::Communication
