#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One peak list kept as the compressed image of its records ("Peaks": a null byte array for no
// peaks).
class PdPeakInformationV1 : public DataEntry
{
public:
    PdPeakInformationV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    bool getPeakData(QVector<PeakData> &peaks);
    bool setPeakData(const QVector<PeakData> &peaks);
};

using PdPeakInformationV1Ptr = std::shared_ptr<PdPeakInformationV1>;
using PdPeakInformationV1ConstPtr = std::shared_ptr<const PdPeakInformationV1>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV1ConstPtr)
