#include "CommonDRELM/Entries/Recording/PdReplayQtUtOverviewV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>
#include <CommonDRELM/Entries/Recording/RecordingPropertyNames.h>

#include <QIcon>

namespace CommonDRELM::Entries::Recording {
namespace {

namespace QtUtOverviewNames = RecordingPropertyNames::QtUtOverview;

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<PdReplayQtUtOverviewV1>
    PdReplayQtUtOverviewV1Registration;

} // namespace

PdReplayQtUtOverviewV1::PdReplayQtUtOverviewV1()
    : DataEntry(Guid(), {{QtUtOverviewNames::Voltage, 0.0, false, QIcon(), QString()},
                         {QtUtOverviewNames::Qiec, 0.0, false, QIcon(), QString()},
                         {QtUtOverviewNames::Timestamp, 0.0, false, QIcon(), QString()},
                         {QtUtOverviewNames::SampleRate, 0U, false, QIcon(), QString()}})
{}

PdReplayQtUtOverviewV1::PdReplayQtUtOverviewV1(const PdReplayQtUtOverviewV1 &other) = default;

PdReplayQtUtOverviewV1 &
PdReplayQtUtOverviewV1::operator=(const PdReplayQtUtOverviewV1 &other) = default;

PdReplayQtUtOverviewV1::~PdReplayQtUtOverviewV1() = default;

QString PdReplayQtUtOverviewV1::Category()
{
    return QStringLiteral("pd_replay_qtut_overview");
}

QString PdReplayQtUtOverviewV1::Version()
{
    return QStringLiteral("v1");
}

QString PdReplayQtUtOverviewV1::Guid()
{
    return QStringLiteral("{B1644E88-6565-11E7-B517-2F7C8D5A2A9B}");
}

double PdReplayQtUtOverviewV1::voltage() const
{
    return value(QtUtOverviewNames::Voltage);
}

void PdReplayQtUtOverviewV1::setVoltage(double value)
{
    setValue(QtUtOverviewNames::Voltage, value);
}

double PdReplayQtUtOverviewV1::qiec() const
{
    return value(QtUtOverviewNames::Qiec);
}

void PdReplayQtUtOverviewV1::setQiec(double value)
{
    setValue(QtUtOverviewNames::Qiec, value);
}

double PdReplayQtUtOverviewV1::timestamp() const
{
    return value(QtUtOverviewNames::Timestamp);
}

void PdReplayQtUtOverviewV1::setTimestamp(double value)
{
    setValue(QtUtOverviewNames::Timestamp, value);
}

uint PdReplayQtUtOverviewV1::sampleRate() const
{
    return value(QtUtOverviewNames::SampleRate);
}

void PdReplayQtUtOverviewV1::setSampleRate(uint value)
{
    setValue(QtUtOverviewNames::SampleRate, value);
}

} // namespace CommonDRELM::Entries::Recording
