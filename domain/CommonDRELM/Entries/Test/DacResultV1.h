#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/Entries/Test/ResultValueNames.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Export.h>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace Shared::GuiContexts {
class ReaderInterface;
}

namespace CommonDRELM::Entries::Test {

// The evaluation of one DAC shot. Seven of its values are shown to the operator, each with a
// caption, a named converter and a display factor (ResultValueTable::DacResultValues()).
class TRASTOR_EXPORT DacResultV1 : public DataEntry
{
public:
    DacResultV1();

    static QString Category();
    static QString Version();
    static QString Guid();

    // The names of the shown values in name order.
    static QStringList GetResultValueNames();
    // The caption of a shown value in the language of the call; the translated "n/a" for a name
    // that is not shown.
    static QString GetTranslationForResultValueName(const QString &name);
    // 1.0 for a name that is not shown.
    static double GetResultValueDisplayFactorByName(const QString &name);
    // The value of a shown value's name as resultValueText formats it; the translated "n/a" for
    // a name that is not shown.
    QString
    getResultValueString(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                         const QString &name) const;

    // The value under the key's name formatted as the key says; the translated "n/a" for a key
    // that is not shown.
    QString
    resultValueText(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
                    const ResultValueKey &value) const;

    // 0.0 (an empty vector) for a value that does not convert.
    double frequency() const;
    double offset() const;
    double qMax() const;
    double targetVoltage() const;
    QVector<int> zeroCrossings() const;
    double qNoiseLevel() const;
    double capacitance() const;
    double dampingFactor() const;
    double tanDeltaCable() const;
    // The noise level in raw sample units; 0 for a value that does not convert.
    int rawNoiseLevel() const;
    // The UUID of the shot evaluated.
    QString shotDataRef() const { return value(TestPropertyNames::Result::ShotDataRef); }
    // The first period's samples of the test voltage.
    QVector<double> voltageSamples() const
    {
        return value(TestPropertyNames::Result::VoltageSamples);
    }
    // The first period with its pulses, a default period when there is none.
    Results::Space2D::PeriodV1 periodData() const;

    void setShotDataRef(const QString &value)
    {
        setValue(TestPropertyNames::Result::ShotDataRef, value);
    }
    void setPeriodData(const Results::Space2D::PeriodV1 &value);
    void setVoltageSamples(const QVector<double> &value)
    {
        setValue(TestPropertyNames::Result::VoltageSamples, value);
    }
    void setTargetVoltage(double value);
    void setQMax(double value);
    void setQNoiseLevel(double value);
    void setRawNoiseLevel(int value);
    void setCapacitance(double value);
    void setDampingFactor(double value);
    void setTanDeltaCable(double value);
    void setFrequency(double value);
    void setOffset(double value);
    void setZeroCrossings(const QVector<int> &value)
    {
        setValue(TestPropertyNames::Result::ZeroCrossings, value);
    }

private:
    double doubleValue(const QString &name) const;
};

using DacResultV1Ptr = std::shared_ptr<DacResultV1>;
using DacResultV1ConstPtr = std::shared_ptr<const DacResultV1>;

} // namespace CommonDRELM::Entries::Test

Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1Ptr)
Q_DECLARE_METATYPE(CommonDRELM::Entries::Test::DacResultV1ConstPtr)
