#pragma once

#include <Bramlet/AppData/AppDataTypes.h>

#include <QString>
#include <QStringList>

namespace Bramlet::AppData::utils {

// The load status of a repository node mirrored as text into the configuration repository,
// at "appdata", the node's path, "loaded".
class LoadStatusAttribute
{
public:
    explicit LoadStatusAttribute(const QString &nodePath);

    // Creates the attribute with the status text when it is missing; true when it exists.
    bool ensureExists(const LoadStatus &status) const;
    // Writes the status text and waits for the write; true when it succeeded.
    bool write(const LoadStatus &status) const;
    // Writes what a storage found damaged in its medium beside the status, at "appdata", the
    // node's path, "damaged" (the findings joined by "; "), creating it when it is missing.
    bool writeDamage(const QStringList &findings) const;
    // Starts the deletion of the node's subtree below "appdata" without waiting for it.
    void remove() const;

private:
    QString m_nodePath;
    QString m_path;
    QString m_damagePath;
};

} // namespace Bramlet::AppData::utils
