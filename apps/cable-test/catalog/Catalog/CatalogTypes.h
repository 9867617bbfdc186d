/*
 * Gathers the values in which the kinds of catalogue element differ. Each kind has a nested
 * namespace with the same constant names, so a class inside Catalog::Cable writes plain cTypeKey
 * and gets "cable". The classes of a kind hand these values to their general base classes. A new
 * kind needs the same set of names.
 */
#pragma once

#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QString>
#include <QStringList>

// The per-kind constants of the catalogue: type key, entry name, the basic property names that
// editors show while not showing all options, and the kind's "add" icon.
namespace Catalog {

// Common to all kinds, hence outside the nested namespaces.
inline const QString cCatalogEntryName = CommonDRELM::StorageEntryName;

namespace Cable {
// Also an element of the attribute paths, as in catalog/dac/cable/current; changing it moves the
// kind's attributes.
inline const QString cTypeKey = QStringLiteral("cable");
// Plain strings: the compiler does not notice when a name no longer fits a property of the entry.
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Length"),
                                             QStringLiteral("U0"), QStringLiteral("Velocity"),
                                             QStringLiteral("Topology")};
// A Qt resource path; a wrong one still compiles and shows up only as a missing picture.
inline const QString cCreateIcon = QStringLiteral(":/CommonDRELM/Entries/Cable/cable_add.png");
} // namespace Cable

namespace Customer {
inline const QString cTypeKey = QStringLiteral("customer");
inline const QStringList cBasicPropertyNames{QStringLiteral("Company"), QStringLiteral("Address"),
                                             QStringLiteral("ContactPerson")};
inline const QString cCreateIcon =
    QStringLiteral(":/CommonDRELM/Entries/Customer/customer_add.png");
} // namespace Customer

namespace Location {
inline const QString cTypeKey = QStringLiteral("location");
inline const QStringList cBasicPropertyNames{
    QStringLiteral("Location"), QStringLiteral("SubStationNear"), QStringLiteral("SubStationFar")};
inline const QString cCreateIcon = QStringLiteral(":/CommonDRELM/Entries/Location/map_add.png");
} // namespace Location

namespace Procedure {
inline const QString cTypeKey = QStringLiteral("procedure");
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Type"),
                                             QStringLiteral("Steps")};
inline const QString cCreateIcon =
    QStringLiteral(":/CommonDRELM/Entries/Procedure/procedure_add.png");
} // namespace Procedure

namespace Test {
inline const QString cTypeKey = QStringLiteral("test");
// The middle name comes from the property's definition and follows a rename there; the two
// literals do not.
inline const QStringList cBasicPropertyNames{
    QStringLiteral("Create"), CommonDRELM::Entries::Test::TestPropertyNames::MeasureMode.name(),
    QStringLiteral("UsedDevices")};
inline const QString cCreateIcon = QStringLiteral(":/CommonDRELM/Entries/Test/created.png");
} // namespace Test

namespace Tester {
inline const QString cTypeKey = QStringLiteral("tester");
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Company")};
// This icon lies in the Person folder, not in one named after the kind.
inline const QString cCreateIcon = QStringLiteral(":/CommonDRELM/Entries/Person/name_add.png");
} // namespace Tester

} // namespace Catalog
