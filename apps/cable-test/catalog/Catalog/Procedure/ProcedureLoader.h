#pragma once

#include <Catalog/Loader.h>

#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

#include <QList>

namespace Catalog::Procedure {

// Keeps the catalogue's test-procedure entry of the current catalogue storage; a new entry starts
// with the built-in procedures for old and new cables.
class ProcedureLoader : public Catalog::Loader
{
    Q_OBJECT

public:
    explicit ProcedureLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    ~ProcedureLoader() override;

    void appendDefaultElements(
        const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry) override;

    // The built-in procedures: for old cables (15 steps) first, then for new cables (19 steps),
    // both relative to the cable's U0.
    static QList<CommonDRELM::Entries::Procedure::ProcedureV1> CreateDefaultProcedures();
};

} // namespace Catalog::Procedure
