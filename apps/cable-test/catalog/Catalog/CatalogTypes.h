#pragma once

#include <QString>
#include <QStringList>

// The per-kind constants of the catalogue: type key, entry name and the basic property names
// that editors show while not showing all options.
namespace Catalog {

inline const QString cCatalogEntryName = QStringLiteral("drelm");

namespace Cable {
inline const QString cTypeKey = QStringLiteral("cable");
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Length"),
                                             QStringLiteral("U0"), QStringLiteral("Velocity"),
                                             QStringLiteral("Topology")};
} // namespace Cable

namespace Customer {
inline const QString cTypeKey = QStringLiteral("customer");
inline const QStringList cBasicPropertyNames{QStringLiteral("Company"), QStringLiteral("Address"),
                                             QStringLiteral("ContactPerson")};
} // namespace Customer

namespace Location {
inline const QString cTypeKey = QStringLiteral("location");
inline const QStringList cBasicPropertyNames{
    QStringLiteral("Location"), QStringLiteral("SubStationNear"), QStringLiteral("SubStationFar")};
} // namespace Location

namespace Procedure {
inline const QString cTypeKey = QStringLiteral("procedure");
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Type"),
                                             QStringLiteral("Steps")};
} // namespace Procedure

namespace Test {
inline const QString cTypeKey = QStringLiteral("test");
inline const QStringList cBasicPropertyNames{
    QStringLiteral("Create"), QStringLiteral("MeasureMode"), QStringLiteral("UsedDevices")};
} // namespace Test

namespace Tester {
inline const QString cTypeKey = QStringLiteral("tester");
inline const QStringList cBasicPropertyNames{QStringLiteral("Name"), QStringLiteral("Company")};
} // namespace Tester

} // namespace Catalog
