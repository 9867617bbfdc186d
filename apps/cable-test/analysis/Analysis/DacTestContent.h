#pragma once

#include "Analysis/DacTestInformation.h"

#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Customer/CustomerV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Test/MetaInformationV1.h>

#include <QSet>
#include <QStringList>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataElementInterface;
class StorageInterface;
} // namespace Bramlet::AppData::Interfaces

namespace Analysis {

// The master data a stored test refers to (cable, customer, location, procedure, tester), its
// meta information and the kinds of content that are missing. A default content misses all.
class DacTestContent
{
public:
    enum ContentType {
        Cable = 0,
        CableTdrCalibration = 1,
        Customer = 2,
        Location = 3,
        Reserved4 = 4,
        Procedure = 5,
        Tester = 6,
        Reserved7 = 7
    };
    using ElementPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataElementInterface>;

    DacTestContent();
    // Resolves the test's references in its storage; the default content when the information is
    // incomplete or the storage is not open.
    explicit DacTestContent(const DacTestInformation &information);
    DacTestContent(const DacTestContent &other) = default;
    DacTestContent &operator=(const DacTestContent &other) = default;
    virtual ~DacTestContent();

    QSet<int> getContentTypes() const { return contentTypes; }
    bool isMissing(const int &contentType) const { return contentTypes.contains(contentType); }

    // The element's current value, decoded at every call; a default entry without element.
    CommonDRELM::Entries::Cable::CableV1 getCable() const;
    CommonDRELM::Entries::Customer::CustomerV1 getCustomer() const;
    CommonDRELM::Entries::Location::LocationV1 getLocation() const;
    CommonDRELM::Entries::Person::PersonV1 getTester() const;
    ElementPtr getCableElement() const { return cableElement; }
    CommonDRELM::Entries::Test::MetaInformationV1 getMetaInformation() const
    {
        return metaInformation;
    }
    // The uuids of the cable's TDR calibrations.
    QStringList getTdrCalibrationReferences() const;

private:
    // The referenced element's value as a T (the default when the reference cannot be followed);
    // the element goes to the slot when it is found.
    template<typename T>
    static T loadReferencedEntry(
        const std::shared_ptr<Bramlet::AppData::Interfaces::StorageInterface> &storage,
        const CommonDRELM::DataEntryPtr &test, const QStringList &propertyPath,
        const QString &classification, const QString &name, const T &defaultEntry,
        ElementPtr &element);

    QSet<int> contentTypes;
    ElementPtr cableElement;
    ElementPtr customerElement;
    ElementPtr locationElement;
    ElementPtr procedureElement;
    ElementPtr testerElement;
    CommonDRELM::Entries::Test::MetaInformationV1 metaInformation;
};

} // namespace Analysis
