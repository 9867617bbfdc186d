#include "UpdateChecker.h"

#include <Shared/Logging/Log.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

namespace SoftwareUpdate {

namespace {

// The URL's text when it is a valid https URL, else empty: nothing is fetched or offered over
// a connection that anyone on the way can change.
QString UpdateCheckerSecureUrl(const QString &text)
{
    const QUrl url(text);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty()
               ? text
               : QString();
}

// An update definition is a few hundred bytes of JSON.
const qint64 UpdateCheckerMaximumSize = 1024 * 1024;
// What a whole check may take, from the connection to the last byte of the answer.
const int UpdateCheckerTimeoutMs = 20000;

QString UpdateCheckerSha256(const QString &text)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return digest.match(text).hasMatch() ? text.toLower() : QString();
}

} // namespace

UpdateChecker::UpdateChecker(QObject *parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this))
{}

UpdateChecker *UpdateChecker::getInstance()
{
    // Owned by the application object, so it goes before the network stack does.
    static QPointer<UpdateChecker> instance;
    if (!instance)
        instance = new UpdateChecker(QCoreApplication::instance());
    return instance;
}

QString UpdateChecker::DefaultPlatformKey()
{
#ifdef Q_OS_WIN
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

void UpdateChecker::setModuleVersion(const QString &url, const QString &version)
{
    m_definitions[url].moduleVersion = version;
}

void UpdateChecker::setPlatformKey(const QString &url, const QString &key)
{
    m_definitions[url].platformKey = key;
}

// No dialogs of its own: nothing to switch.
void UpdateChecker::setNotifyOnUpdate(const QString &, bool)
{}

void UpdateChecker::setNotifyOnFinish(const QString &, bool)
{}

void UpdateChecker::checkForUpdates(const QString &url)
{
    Definition &definition = m_definitions[url];
    if (UpdateCheckerSecureUrl(url).isEmpty()) {
        readDefinition(definition, QByteArray());
        QMetaObject::invokeMethod(
            this, [this, url] { Q_EMIT checkingFinished(url); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("User-Agent", QStringLiteral("%1/%2 (Qt; UpdateChecker)")
                                           .arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion())
                                           .toUtf8());
    // Redirects are followed, but never from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::finished, this,
            [this, url, reply] { onReplyFinished(url, reply); });
    // No more than one byte beyond the limit is held; a server that stalls or sends without
    // end ends the check as a failed one.
    reply->setReadBufferSize(UpdateCheckerMaximumSize + 1);
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [url, reply] {
        MODULE_LOG().warning() << "UpdateChecker::checkForUpdates() no complete answer within "
                               << UpdateCheckerTimeoutMs << " ms from url=" << url;
        reply->abort();
    });
    deadline->start(UpdateCheckerTimeoutMs);
    // The progress signal is throttled; new data and the announced length are not.
    const auto refuseOversized = [url, reply] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (reply->bytesAvailable() <= UpdateCheckerMaximumSize &&
            announced <= UpdateCheckerMaximumSize)
            return;
        MODULE_LOG().warning() << "UpdateChecker::checkForUpdates() answer larger than "
                               << UpdateCheckerMaximumSize << " bytes from url=" << url;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, refuseOversized);
    connect(reply, &QNetworkReply::readyRead, reply, refuseOversized);
}

void UpdateChecker::onReplyFinished(const QString &url, QNetworkReply *reply)
{
    reply->deleteLater();
    readDefinition(m_definitions[url],
                   reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray());
    Q_EMIT checkingFinished(url);
}

void UpdateChecker::readDefinition(Definition &definition, const QByteArray &document) const
{
    const QJsonObject platform = QJsonDocument::fromJson(document)
                                     .object()
                                     .value(QLatin1String("updates"))
                                     .toObject()
                                     .value(definition.platformKey)
                                     .toObject();
    definition.openUrl =
        UpdateCheckerSecureUrl(platform.value(QLatin1String("open-url")).toString());
    definition.downloadUrl =
        UpdateCheckerSecureUrl(platform.value(QLatin1String("download-url")).toString());
    definition.latestVersion = platform.value(QLatin1String("latest-version")).toString();
    definition.downloadSha256 =
        UpdateCheckerSha256(platform.value(QLatin1String("download-sha256")).toString());
    definition.updateAvailable = !definition.latestVersion.isEmpty() &&
                                 IsVersionNewer(definition.latestVersion, definition.moduleVersion);
}

QString UpdateChecker::getOpenUrl(const QString &url) const
{
    return m_definitions.value(url).openUrl;
}

QString UpdateChecker::getDownloadUrl(const QString &url) const
{
    return m_definitions.value(url).downloadUrl;
}

QString UpdateChecker::getLatestVersion(const QString &url) const
{
    return m_definitions.value(url).latestVersion;
}

QString UpdateChecker::getDownloadSha256(const QString &url) const
{
    return m_definitions.value(url).downloadSha256;
}

bool UpdateChecker::getUpdateAvailable(const QString &url) const
{
    return m_definitions.value(url).updateAvailable;
}

bool IsVersionNewer(const QString &latest, const QString &local)
{
    const QStringList latestParts = latest.split(QLatin1Char('.'));
    const QStringList localParts = local.split(QLatin1Char('.'));
    const int compared = qMin(latestParts.size(), localParts.size());
    for (int i = 0; i < compared; ++i) {
        // toInt gives 0 for a component that is not a number.
        const int latestPart = latestParts.at(i).toInt();
        const int localPart = localParts.at(i).toInt();
        if (latestPart != localPart)
            return latestPart > localPart;
    }
    return latestParts.size() > localParts.size();
}

} // namespace SoftwareUpdate
