#pragma once

#include <QString>
#include <QStringList>

namespace Ambrisk::Sequences::utils {

// Below a context's sequence repository node "containers": each loaded container's subtree under
// its identifier, and the container objects under "instances".<identifier>.
inline QString SequenceRepositoryContainersKey()
{
    return QStringLiteral("containers");
}

inline QString SequenceRepositoryInstancesKey()
{
    return QStringLiteral("instances");
}

inline QStringList SequenceRepositoryInstanceElements(const QString &id)
{
    return {SequenceRepositoryInstancesKey(), id};
}

} // namespace Ambrisk::Sequences::utils
