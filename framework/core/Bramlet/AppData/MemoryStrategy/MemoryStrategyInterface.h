#pragma once

#include <Bramlet/Export.h>

#include <QObject>
#include <QString>

namespace Bramlet::AppData::MemoryStrategy {

// Decides element by element whether an element of an entry keeps its data loaded.
class BRAMLET_INTERFACE MemoryStrategyInterface
{
public:
    enum Decision : int { KeepLoaded = 0, UnloadElement = 1, NoDecision = 2 };

    virtual QString getType() const = 0;
    virtual bool setParameters(const QString &parameters) = 0;
    virtual int evaluateElement(const QString &elementUuid) = 0;
    virtual ~MemoryStrategyInterface() = default;
};

} // namespace Bramlet::AppData::MemoryStrategy

Q_DECLARE_INTERFACE(Bramlet::AppData::MemoryStrategy::MemoryStrategyInterface,
                    "MemoryStrategyInterface")
