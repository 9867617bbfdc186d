#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

namespace SoftwareUpdate {

// Fetches update definitions (JSON, over https only) and keeps, per definition URL, what the
// last check found: the update's web page, its download and its SHA-256, the latest version,
// and whether that version is newer than the one set for the URL. One instance per process,
// living in the GUI thread; it shows nothing itself.
//
// Definition: {"updates": {"<platform key>": {"open-url": ..., "download-url": ...,
// "latest-version": "1.2.3", "download-sha256": "<hex>", "changelog": ...}}}.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    static UpdateChecker *getInstance();

    void setModuleVersion(const QString &url, const QString &version);
    void setPlatformKey(const QString &url, const QString &key);
    // Whether the caller wants a dialog on a found update / at the end of a check. This checker
    // has no dialogs of its own, so there is nothing to switch.
    void setNotifyOnUpdate(const QString &url, bool notify);
    void setNotifyOnFinish(const QString &url, bool notify);
    void checkForUpdates(const QString &url);

    // Empty (false) before a successful check. URLs that are not https are never reported.
    QString getOpenUrl(const QString &url) const;
    QString getDownloadUrl(const QString &url) const;
    QString getLatestVersion(const QString &url) const;
    // The expected SHA-256 of the download, lower-case hexadecimal; empty when not given.
    QString getDownloadSha256(const QString &url) const;
    bool getUpdateAvailable(const QString &url) const;

    static QString DefaultPlatformKey();

Q_SIGNALS:
    // Once per check, also when it failed, with the URL the check was asked for.
    void checkingFinished(const QString &url);

private:
    struct Definition
    {
        QString moduleVersion;
        QString platformKey = DefaultPlatformKey();
        QString openUrl;
        QString downloadUrl;
        QString latestVersion;
        QString downloadSha256;
        bool updateAvailable = false;
    };

    explicit UpdateChecker(QObject *parent);
    void onReplyFinished(const QString &url, QNetworkReply *reply);
    void readDefinition(Definition &definition, const QByteArray &document) const;

    QNetworkAccessManager *m_manager;
    QHash<QString, Definition> m_definitions;
};

// Components compared as decimal integers from the left (not a number counts as 0) over the
// shorter list; when all are equal the longer list is newer. 1.2.10 > 1.2.9, 1.3.0 > 1.3.
bool IsVersionNewer(const QString &latest, const QString &local);

} // namespace SoftwareUpdate
