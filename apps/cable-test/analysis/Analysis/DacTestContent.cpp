/*
 * Follows the references in a stored test's configuration to the master data entries and records
 * which of them are missing. Construction does all the resolving: each load fills an element slot
 * and, where needed, the set of missing kinds. The getters then decode the kept elements on
 * demand, so they show later changes of an element, while the missing set and the meta information
 * stay as they were at construction.
 */
#include "Analysis/DacTestContent.h"

#include "Analysis/utils/EntryTypeAccess.h"

#include <Analysis/utils/EntryComparison.h>
#include <Analysis/utils/ReferencedEntry.h>

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <Utilities/FrameworkVisitor.h>

#include <Bramlet/AppData/Interfaces/RepositoryStorageInterface.h>

#include <type_traits>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Analysis {
namespace {

const QString cTestContentEntryName = CommonDRELM::StorageEntryName;

// A null element, as left by a reference that could not be followed, gives a default T, so the
// getters need no check of their own.
template<typename T> T TestContentElementValue(const DacTestContent::ElementPtr &element)
{
    return element ? utils::ParseElementAs<T>(element) : T();
}

} // namespace

template<typename T>
T DacTestContent::loadReferencedEntry(const utils::StoragePtr &storage,
                                      const CommonDRELM::DataEntryPtr &test,
                                      const QStringList &propertyPath,
                                      const QString &classification, const QString &name,
                                      const T &defaultEntry, ElementPtr &element)
{
    return utils::ReadReferencedEntry<T>(storage, test.get(), propertyPath, classification, name,
                                         defaultEntry, &element);
}

// Starts with all eight kinds missing, the two reserved ones included.
DacTestContent::DacTestContent()
    : contentTypes{Cable,     CableTdrCalibration, Customer, Location,
                   Reserved4, Procedure,           Tester,   Reserved7}
{}

// Delegates to the default constructor first, so each early return below leaves an object that
// misses everything and has no elements.
DacTestContent::DacTestContent(const DacTestInformation &information) : DacTestContent()
{
    const CommonDRELM::DataEntryPtr test = information.getTestEntry();
    if (information.isIncomplete() || !test)
        return;
    Utilities::FrameworkVisitor visitor;
    const auto appData = visitor.getAppData();
    const utils::StoragePtr storage =
        appData ? appData->getStorageInterface()->getStorage(information.getStorageName())
                : nullptr;
    if (!storage)
        return;

    QSet<int> missing;
    // Loads the entry through the reference and marks the content missing when it equals a
    // default entry.
    const auto load = [&](const auto &defaultEntry, const QString &reference, const int contentType,
                          ElementPtr &element) {
        using Entry = std::decay_t<decltype(defaultEntry)>;
        const Entry entry = loadReferencedEntry<Entry>(
            storage, test, {TestNames::Configuration.name(), reference}, Entry::Category(),
            cTestContentEntryName, defaultEntry, element);
        // The comparison is by value: an entry that was found but holds just the default
        // properties counts as missing too, although its element slot may be filled.
        if (utils::HaveEqualProperties(entry, defaultEntry))
            missing.insert(contentType);
        return entry;
    };
    const auto cable = load(CommonDRELM::Entries::Cable::CableV1(),
                            TestNames::References::CableRef.name(), Cable, cableElement);
    // Looks at the cable's reference list alone, not at whether the calibrations exist. A cable
    // with properties but no such reference, with all else found, leaves the missing set as {1},
    // CableTdrCalibration.
    if (cable.value(CableNames::TdrCalibrationRef).isEmpty())
        missing.insert(CableTdrCalibration);
    // From here on the returned entries are dropped; the calls matter for the element slot and the
    // missing set they fill.
    load(CommonDRELM::Entries::Customer::CustomerV1(), TestNames::References::CustomerRef.name(),
         Customer, customerElement);
    load(CommonDRELM::Entries::Location::LocationV1(), TestNames::References::LocationRef.name(),
         Location, locationElement);
    load(CommonDRELM::Entries::Procedure::ProcedureV1(), TestNames::References::ProcedureRef.name(),
         Procedure, procedureElement);
    load(CommonDRELM::Entries::Person::PersonV1(), TestNames::References::TesterRef.name(), Tester,
         testerElement);
    // Replaces the full set of the default constructor only now that each reference was tried. The
    // reserved kinds are not inserted by any load, so they stop counting as missing here.
    contentTypes = missing;
    // The meta information lies in the test entry itself, not behind a reference, and is kept as a
    // decoded value rather than as an element.
    metaInformation = utils::ConvertVariantToEntry<CommonDRELM::Entries::Test::MetaInformationV1>(
        test->variant(TestNames::MetaData));
}

DacTestContent::~DacTestContent() = default;

CommonDRELM::Entries::Cable::CableV1 DacTestContent::getCable() const
{
    return TestContentElementValue<CommonDRELM::Entries::Cable::CableV1>(cableElement);
}

CommonDRELM::Entries::Customer::CustomerV1 DacTestContent::getCustomer() const
{
    return TestContentElementValue<CommonDRELM::Entries::Customer::CustomerV1>(customerElement);
}

CommonDRELM::Entries::Location::LocationV1 DacTestContent::getLocation() const
{
    return TestContentElementValue<CommonDRELM::Entries::Location::LocationV1>(locationElement);
}

CommonDRELM::Entries::Person::PersonV1 DacTestContent::getTester() const
{
    return TestContentElementValue<CommonDRELM::Entries::Person::PersonV1>(testerElement);
}

// Decodes the whole cable at each call; keep the list when it is needed repeatedly.
QStringList DacTestContent::getTdrCalibrationReferences() const
{
    return getCable().value(CableNames::TdrCalibrationRef);
}

} // namespace Analysis
