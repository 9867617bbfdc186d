#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/DoubleSideDataSourcePropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// What one analysis of a double-sided measurement publishes to the other: its side, its cable
// length and the location-mapping entries of its reflections.
class TRASTOR_EXPORT DacAnalysisDoubleSideDataSourceV1 : public DataEntry
{
public:
    DacAnalysisDoubleSideDataSourceV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    QString type() const { return value(DoubleSideDataSourcePropertyNames::Type); }
    void setType(const QString &value) { setValue(DoubleSideDataSourcePropertyNames::Type, value); }
    double length() const { return value(DoubleSideDataSourcePropertyNames::Length); }
    void setLength(double value);
    QStringList data() const { return value(DoubleSideDataSourcePropertyNames::Data); }
    void setData(const QStringList &value)
    {
        setValue(DoubleSideDataSourcePropertyNames::Data, value);
    }
};

using DacAnalysisDoubleSideDataSourceV1Ptr = std::shared_ptr<DacAnalysisDoubleSideDataSourceV1>;
using DacAnalysisDoubleSideDataSourceV1ConstPtr =
    std::shared_ptr<const DacAnalysisDoubleSideDataSourceV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1Ptr)
Q_DECLARE_METATYPE(
    CommonDRELM::Entries::Results::Space2D::DacAnalysisDoubleSideDataSourceV1ConstPtr)
