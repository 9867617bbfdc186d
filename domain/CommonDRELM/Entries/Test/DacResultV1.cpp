/*
 * Keeps the results of one shot in a DataEntry and offers them both through typed accessors and by
 * name. Names, captions, display factors and text come from the shared table of result values,
 * while the numbers come from the entry's own properties. Most numeric getters go through
 * doubleValue, which accepts values stored in another type and falls back to 0.
 */
#include "CommonDRELM/Entries/Test/DacResultV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/PeriodV1.h>
#include <CommonDRELM/Entries/Test/ResultValueTable.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>

#include <QObject>

namespace CommonDRELM::Entries::Test {
namespace {

namespace DacResultNames = TestPropertyNames::Result;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacResultV1>
    DacResultV1Registration;

} // namespace

// These keys cover more than the table of result values may list: references, samples and the
// period data belong to the entry as well.
DacResultV1::DacResultV1()
    : DataEntry(Guid(), DacResultNames::ShotDataRef, DacResultNames::PeriodData,
                DacResultNames::VoltageSamples, DacResultNames::TargetVoltage, DacResultNames::QMax,
                DacResultNames::QNoiseLevel, DacResultNames::RawNoiseLevel,
                DacResultNames::Capacitance, DacResultNames::DampingFactor,
                DacResultNames::TanDeltaCable, DacResultNames::Frequency, DacResultNames::Offset,
                DacResultNames::ZeroCrossings)
{}

QString DacResultV1::Category()
{
    return QStringLiteral("drelm_dac_shot_dac_result");
}

QString DacResultV1::Version()
{
    return QStringLiteral("v1");
}

QString DacResultV1::Guid()
{
    return QStringLiteral("{D738A36D-76C2-4C43-9B2E-6000A902DF08}");
}

// The names come from the table and not from this entry, so they are the same whichever properties
// have been set.
QStringList DacResultV1::GetResultValueNames()
{
    return ResultValueTable::DacResultValues().names();
}

QString DacResultV1::GetTranslationForResultValueName(const QString &name)
{
    return ResultValueTable::DacResultValues().caption(name);
}

double DacResultV1::GetResultValueDisplayFactorByName(const QString &name)
{
    return ResultValueTable::DacResultValues().displayFactor(name);
}

QString DacResultV1::getResultValueString(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const QString &name) const
{
    // The lookup returns null for an unknown name, which gives the translated "n/a" instead of a
    // number.
    const ResultValueKey *key = ResultValueTable::DacResultValues().find(name);
    return key ? resultValueText(context, *key) : QObject::tr("n/a");
}

QString DacResultV1::resultValueText(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const ResultValueKey &value) const
{
    // Callers can pass a key directly, without the lookup by name, so membership in the table is
    // checked here again.
    if (!ResultValueTable::DacResultValues().contains(value))
        return QObject::tr("n/a");
    return value.format(context, get(value.name()).toDouble());
}

double DacResultV1::doubleValue(const QString &name) const
{
    // A local copy, because convert changes the variant in place; the stored property keeps its
    // type.
    QVariant value = get(name);
    if (value.userType() == QMetaType::Double)
        return value.toDouble();
    // A text such as "1.5" gives 1.5, while an unset value or a text that is no number gives 0.0.
    // A caller cannot tell that fallback from a stored zero.
    return value.convert(QMetaType::Double) ? value.toDouble() : 0.0;
}

double DacResultV1::frequency() const
{
    return doubleValue(DacResultNames::Frequency.name());
}

double DacResultV1::offset() const
{
    return doubleValue(DacResultNames::Offset.name());
}

double DacResultV1::qMax() const
{
    return doubleValue(DacResultNames::QMax.name());
}

double DacResultV1::targetVoltage() const
{
    return doubleValue(DacResultNames::TargetVoltage.name());
}

// Follows the same steps as doubleValue for a list: the exact type is returned directly, another
// type is converted, and a failed conversion gives an empty list.
QVector<int> DacResultV1::zeroCrossings() const
{
    QVariant value = variant(DacResultNames::ZeroCrossings);
    if (value.userType() == qMetaTypeId<QVector<int>>())
        return value.value<QVector<int>>();
    // convert is called before value in the conditional, so the list is taken from the converted
    // variant.
    return value.convert(qMetaTypeId<QVector<int>>()) ? value.value<QVector<int>>()
                                                      : QVector<int>();
}

double DacResultV1::qNoiseLevel() const
{
    return doubleValue(DacResultNames::QNoiseLevel.name());
}

double DacResultV1::capacitance() const
{
    return doubleValue(DacResultNames::Capacitance.name());
}

double DacResultV1::dampingFactor() const
{
    return doubleValue(DacResultNames::DampingFactor.name());
}

double DacResultV1::tanDeltaCable() const
{
    return doubleValue(DacResultNames::TanDeltaCable.name());
}

// Reads through the typed key and not through doubleValue, as this level is a whole number.
int DacResultV1::rawNoiseLevel() const
{
    return value(DacResultNames::RawNoiseLevel);
}

Results::Space2D::PeriodV1 DacResultV1::periodData() const
{
    return value(DacResultNames::PeriodData);
}

// The period data is stored as a nested entry under a single key, so a call replaces it as a
// whole.
void DacResultV1::setPeriodData(const Results::Space2D::PeriodV1 &value)
{
    setValue(DacResultNames::PeriodData, value);
}

// This and the following setters store the number unchecked and return nothing, so range checks
// and the handling of a failed store are not done here.
void DacResultV1::setTargetVoltage(const double value)
{
    setValue(DacResultNames::TargetVoltage, value);
}

void DacResultV1::setQMax(const double value)
{
    setValue(DacResultNames::QMax, value);
}

void DacResultV1::setQNoiseLevel(const double value)
{
    setValue(DacResultNames::QNoiseLevel, value);
}

void DacResultV1::setRawNoiseLevel(const int value)
{
    setValue(DacResultNames::RawNoiseLevel, value);
}

void DacResultV1::setCapacitance(const double value)
{
    setValue(DacResultNames::Capacitance, value);
}

void DacResultV1::setDampingFactor(const double value)
{
    setValue(DacResultNames::DampingFactor, value);
}

void DacResultV1::setTanDeltaCable(const double value)
{
    setValue(DacResultNames::TanDeltaCable, value);
}

void DacResultV1::setFrequency(const double value)
{
    setValue(DacResultNames::Frequency, value);
}

void DacResultV1::setOffset(const double value)
{
    setValue(DacResultNames::Offset, value);
}

} // namespace CommonDRELM::Entries::Test
