/*
 * Declares the peak entry whose list is held as records, with the same getPeakData() and
 * setPeakData() signatures as the first version, so calling code looks alike for both. The list
 * lives in the properties of DataEntry.
 */
#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Results/Space2D/PeakData.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodPropertyNames.h>
#include <QMetaType>
#include <QString>
#include <QVector>

#include <memory>

namespace CommonDRELM::Entries::Results::Space2D {

// One peak list kept as a typed list, stored in the list form of QVector<PeakData>.
class PdPeakInformationV2 : public DataEntry
{
public:
    PdPeakInformationV2();

    static QString Category();
    static QString Version();
    static QString Guid();

    // Replaces the contents of peaks; nothing is appended to what the caller passed in.
    bool getPeakData(QVector<PeakData> &peaks);
    bool setPeakData(const QVector<PeakData> &peaks);
};

using PdPeakInformationV2Ptr = std::shared_ptr<PdPeakInformationV2>;
using PdPeakInformationV2ConstPtr = std::shared_ptr<const PdPeakInformationV2>;

} // namespace CommonDRELM::Entries::Results::Space2D

Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV2)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV2Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Results::Space2D::PdPeakInformationV2ConstPtr)
