#pragma once

#include <Ambrisk/Export.h>

#include <QString>
#include <QVariant>

#include <memory>

namespace Ambrisk::StepTypes::Interfaces {

// A running step's access to its named data, kept as configuration attributes in five scopes.
class AMBRISK_INTERFACE StepContextInterface
{
public:
    using Ptr = std::shared_ptr<StepContextInterface>;

    // Shared by: the whole execution, one sub-execution, the steps of one step type, the runs
    // of one step, one pass of the step loop. Step parameters name them "global", "sequence",
    // "steptype", "step" and "local".
    enum Scope {
        GlobalScope = 0,
        SequenceScope = 1,
        StepTypeScope = 2,
        StepScope = 3,
        LocalScope = 4
    };

    // The configuration path of the datum; empty when there is none.
    virtual QString getPath(const Scope &scope, const QString &name) const = 0;
    virtual bool getData(const Scope &scope, const QString &name, QVariant &value) const = 0;
    virtual bool setData(const Scope &scope, const QString &name, const QVariant &value) = 0;
    virtual ~StepContextInterface() = default;
};

} // namespace Ambrisk::StepTypes::Interfaces
