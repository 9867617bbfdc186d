#include "CommonDRELM/Entries/Results/Space2D/QtUtDataV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Results/Space2D/QtUtPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<QtUtDataV1>
    QtUtDataV1Registration;

} // namespace

QtUtDataV1::QtUtDataV1()
    : DataEntry(Guid(),
                {{QtUtPropertyNames::Voltage, QVariant::fromValue(Tools::CircularBuffer<double>()),
                  false, QIcon(), QString()},
                 {QtUtPropertyNames::Qiec, QVariant::fromValue(Tools::CircularBuffer<double>()),
                  false, QIcon(), QString()},
                 {QtUtPropertyNames::Timestamp,
                  QVariant::fromValue(Tools::CircularBuffer<double>()), false, QIcon(), QString()},
                 {QtUtPropertyNames::SampleRate, 0U, false, QIcon(), QString()}})
{}

QtUtDataV1::QtUtDataV1(const QtUtDataV1 &other) = default;

QtUtDataV1 &QtUtDataV1::operator=(const QtUtDataV1 &other) = default;

QtUtDataV1::~QtUtDataV1() = default;

QString QtUtDataV1::Category()
{
    return QStringLiteral("drelm_qt_ut_data");
}

QString QtUtDataV1::Version()
{
    return QStringLiteral("v1");
}

QString QtUtDataV1::Guid()
{
    return QStringLiteral("{4292FDE7-6C00-1014-8FD0-3A1E7F47A826}");
}

Tools::CircularBuffer<double> QtUtDataV1::voltage() const
{
    return value(QtUtPropertyNames::Voltage);
}

void QtUtDataV1::setVoltage(const Tools::CircularBuffer<double> &value)
{
    setValue(QtUtPropertyNames::Voltage, value);
}

Tools::CircularBuffer<double> QtUtDataV1::qiec() const
{
    return value(QtUtPropertyNames::Qiec);
}

void QtUtDataV1::setQiec(const Tools::CircularBuffer<double> &value)
{
    setValue(QtUtPropertyNames::Qiec, value);
}

Tools::CircularBuffer<double> QtUtDataV1::timestamp() const
{
    return value(QtUtPropertyNames::Timestamp);
}

void QtUtDataV1::setTimestamp(const Tools::CircularBuffer<double> &value)
{
    setValue(QtUtPropertyNames::Timestamp, value);
}

uint QtUtDataV1::sampleRate() const
{
    return value(QtUtPropertyNames::SampleRate);
}

void QtUtDataV1::setSampleRate(const uint value)
{
    setValue(QtUtPropertyNames::SampleRate, value);
}

} // namespace CommonDRELM::Entries::Results::Space2D
