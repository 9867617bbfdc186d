/*
 * Supplies the procedures a catalogue starts with. CreateDefaultProcedures() builds them from a
 * number and a list of voltage steps, and appendDefaultElements() stores them as parsed elements
 * in the entry it is given.
 */
#include "ProcedureLoader.h"

#include "TranslatableProcedureName.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DateTimeClock.h>

#include <Shared/Logging/Log.h>

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/DataEntryManipulationInterface.h>

#include <QVector>

namespace Catalog::Procedure {

namespace {

using CommonDRELM::Entries::Procedure::ProcedureV1;

ProcedureV1 ProcedureLoaderBuiltIn(qint32 number, const QVector<double> &steps)
{
    ProcedureV1 procedure;
    // The variant holds the name object and not a text, so no language is fixed when the procedure
    // is stored.
    procedure.setName(QVariant::fromValue(TranslatableProcedureName(number)));
    procedure.setType(CommonDRELM::DAC::utils::ConvertDacProcedureTypeToString(
        CommonDRELM::DAC::RelativeVoltageLevel));
    procedure.setSteps(steps);
    return procedure;
}

} // namespace

ProcedureLoader::ProcedureLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Catalog::Loader(reader, cTypeKey, ProcedureV1::Category(), cCatalogEntryName,
                      cBasicPropertyNames, 1,
                      QStringLiteral("%1_%2").arg(ProcedureV1::Category(), ProcedureV1::Version()))
{}

ProcedureLoader::~ProcedureLoader() = default;

// The numbers 1 and 2 select the names in TranslatableProcedureName. Steps are multiples of U0:
// with a U0 of 10 kV, 1.7 stands for 17 kV. Both lists share their first 13 steps; the second goes
// on to 2.
QList<ProcedureV1> ProcedureLoader::CreateDefaultProcedures()
{
    return {
        ProcedureLoaderBuiltIn(1, {0, 0.5, 1, 1, 1, 1.1, 1.3, 1.5, 1.5, 1.5, 1.7, 1.7, 1.7, 1, 0}),
        ProcedureLoaderBuiltIn(
            2, {0, 0.5, 1, 1, 1, 1.1, 1.3, 1.5, 1.5, 1.5, 1.7, 1.7, 1.7, 1.8, 2, 2, 2, 1, 0})};
}

void ProcedureLoader::appendDefaultElements(
    const std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> &entry)
{
    // Without an entry nothing is appended; the warning is the sole trace.
    if (!entry) {
        MODULE_LOG().warning()
            << "ProcedureLoader::appendDefaultElements() provided data entry is a nullptr";
        return;
    }
    // Appended in list order, old cables first.
    for (const ProcedureV1 &procedure : CreateDefaultProcedures())
        entry->getManipulationInterface()->appendDataElement(
            CommonDRELM::GetCurrentDateTimeMSecs(), Bramlet::AppData::parsed,
            QVariant::fromValue(procedure), Bramlet::Notification::PostCreate);
}

} // namespace Catalog::Procedure
