#pragma once

#include "DacAbstractBaseCalculator.h"

#include <QObject>
#include <QVector>

#include <memory>

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace CommonDRELM::Entries::Cable {
class CableV1;
}

namespace Analysis::Calculators {

// Writes the positions of the analysed cable's start, joints and end into the test's
// cable-structure entry, and the cable length into the instance's "analysis"/"cable_length";
// once at construction and on every update of the test's cable.
class DacAnalysisCableStructureCalculator : public QObject, public DacAbstractBaseCalculator
{
    Q_OBJECT

public:
    DacAnalysisCableStructureCalculator(
        const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName,
        QObject *parent);
    ~DacAnalysisCableStructureCalculator() override;

    // The volatile single-element vector entry "drelm_dac_cable_structure" of that name, opened
    // or created; null when it cannot be created.
    static std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
    OpenCableStructureEntry(const QString &name);
    // (x, 0) pairs of the start, every distinct joint offset and the end, in whole tenths
    // truncated toward zero, each position once.
    static QVector<double> CableStructurePoints(const CommonDRELM::Entries::Cable::CableV1 &cable);

private Q_SLOTS:
    void onCableModified(QString cableUuid);

private:
    std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface> m_cableStructureEntry;
};

} // namespace Analysis::Calculators
