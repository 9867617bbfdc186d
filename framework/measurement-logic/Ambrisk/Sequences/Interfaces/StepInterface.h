#pragma once

#include <Ambrisk/Export.h>

#include <QString>
#include <QVariant>

#include <memory>

namespace Ambrisk::Sequences::Interfaces {

// Read access to one step of a sequence.
class AMBRISK_INTERFACE StepInterface
{
public:
    using Ptr = std::shared_ptr<StepInterface>;

    virtual QString getName() const = 0;
    virtual QString getTypeName() const = 0;
    // Invalid when absent.
    virtual QVariant getMetadata(const QString &key) const = 0;
    // 0 when absent.
    virtual qint64 getTimeout() const = 0;
    virtual QString getSkipReturnValue() const = 0;
    // The step that follows the result; empty text when none does.
    virtual QString getNextStep(const QString &result) const = 0;
    virtual QVariantMap getTypeParameters() const = 0;
    virtual ~StepInterface() = default;
};

using StepInterfacePtr = StepInterface::Ptr;

} // namespace Ambrisk::Sequences::Interfaces
