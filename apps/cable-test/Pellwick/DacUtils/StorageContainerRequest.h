#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>

#include <memory>

namespace DacUtils {

// A request for, and the report on, the measurement storage of a device: its name, URL and the
// status of the request. Validity depends on the status; the text form is compact JSON.
class StorageContainerRequest
{
public:
    enum StorageStatus : int {
        eUnknown = 0,
        eCreate = 1,
        eCreating = 2,
        eLoading = 3,
        eLoaded = 4,
        eDelete = 5,
        eDeleting = 6,
        eDeleted = 7
    };

    StorageContainerRequest();
    virtual ~StorageContainerRequest();

    StorageStatus getStorageStatus() const;
    // Unknown and deleted also clear name and URL.
    void setStorageStatus(const StorageStatus &status);
    void setStorageName(const QString &name);
    QString getStorageName() const;
    QUrl getStorageUrl() const;
    // The URL's path, fully decoded.
    QString getStoragePath() const;
    // False, with a warning, for an invalid URL, which is not taken.
    bool setStorageUrl(const QUrl &url);
    // The URL of scheme and path, then the status eCreate; false and nothing changed when the
    // URL is invalid.
    bool setCreateRequest(const QString &path, const QString &scheme);
    bool createStorageRequest(const QString &path, const QString &scheme)
    {
        return setCreateRequest(path, scheme);
    }
    bool isValid() const;
    QString toString() const;

private:
    QString m_storageName;
    QUrl m_storageUrl;
    StorageStatus m_storageStatus = eDeleted;
};

using StorageContainerRequestPtr = std::shared_ptr<StorageContainerRequest>;

} // namespace DacUtils

Q_DECLARE_METATYPE(DacUtils::StorageContainerRequest)
Q_DECLARE_METATYPE(DacUtils::StorageContainerRequestPtr)
