#include "FileDownloader.h"

#include <QNetworkRequest>

namespace Shared::Communication {

FileDownloader::FileDownloader(QObject *parent, const bool &followRedirects)
    : QObject(parent), m_followRedirects(followRedirects)
{
    connect(&m_manager, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
}

FileDownloader::~FileDownloader() = default;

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
    QNetworkReply *reply = m_manager.get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, &FileDownloader::downloadProgress);
    if (m_followRedirects)
        connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &target) {
            if (reply == m_reply)
                m_url = m_url.resolved(target);
        });
}

void FileDownloader::fileDownloaded(QNetworkReply *pReply)
{
    if (!pReply)
        return;
    m_data = pReply->readAll();
    m_status = pReply->error();
    m_statusText = pReply->errorString();
    pReply->deleteLater();
    if (pReply == m_reply)
        m_reply = nullptr;
    Q_EMIT downloaded(m_status == QNetworkReply::NoError);
}

} // namespace Shared::Communication
