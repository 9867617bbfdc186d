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

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Analysis {
namespace {

const QString cTestContentEntryName = CommonDRELM::StorageEntryName;

// Loads T through the reference and marks the content missing when it equals a default T.
template<typename T>
T TestContentLoad(const utils::StoragePtr &storage, const CommonDRELM::DataEntryPtr &test,
                  const QString &reference, const int &contentType, QSet<int> &missing,
                  DacTestContent::ElementPtr &element)
{
    const T defaultEntry;
    const T entry = utils::ReadReferencedEntry<T>(
        storage, test.get(), {TestNames::Configuration.name(), reference}, T::Category(),
        cTestContentEntryName, defaultEntry, &element);
    if (utils::HaveEqualProperties(entry, defaultEntry))
        missing.insert(contentType);
    return entry;
}

template<typename T> T TestContentElementValue(const DacTestContent::ElementPtr &element)
{
    return element ? utils::ParseElementAs<T>(element) : T();
}

} // namespace

DacTestContent::DacTestContent()
    : contentTypes{Cable,     CableTdrCalibration, Customer, Location,
                   Reserved4, Procedure,           Tester,   Reserved7}
{}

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
    const auto cable = TestContentLoad<CommonDRELM::Entries::Cable::CableV1>(
        storage, test, TestNames::References::CableRef.name(), Cable, missing, cableElement);
    if (cable.value(CableNames::TdrCalibrationRef).isEmpty())
        missing.insert(CableTdrCalibration);
    TestContentLoad<CommonDRELM::Entries::Customer::CustomerV1>(
        storage, test, TestNames::References::CustomerRef.name(), Customer, missing,
        customerElement);
    TestContentLoad<CommonDRELM::Entries::Location::LocationV1>(
        storage, test, TestNames::References::LocationRef.name(), Location, missing,
        locationElement);
    TestContentLoad<CommonDRELM::Entries::Procedure::ProcedureV1>(
        storage, test, TestNames::References::ProcedureRef.name(), Procedure, missing,
        procedureElement);
    TestContentLoad<CommonDRELM::Entries::Person::PersonV1>(
        storage, test, TestNames::References::TesterRef.name(), Tester, missing, testerElement);
    contentTypes = missing;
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

QStringList DacTestContent::getTdrCalibrationReferences() const
{
    return getCable().value(CableNames::TdrCalibrationRef);
}

} // namespace Analysis
