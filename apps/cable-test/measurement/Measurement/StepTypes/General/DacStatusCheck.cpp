/*
 * Compares the device's published status bits with condition lists parsed from text parameters and
 * turns the outcome into a step result. Parameters are read afresh on each run: customStepLogic
 * builds one record per possible result, puts the records in order and takes the first whose
 * conditions hold. The grace period for FAILED is kept in members, so it spans runs only as long
 * as the same object is run again.
 */
#include "Measurement/StepTypes/General/DacStatusCheck.h"

#include <Measurement/StepTypes/utils/ControllerMessages.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>

#include <DacUtils/ConfigurationValues.h>

#include <CommonDRELM/Devices/DeviceRequestResponseProvider.h>

#include <Shared/Helpers/Helpers.h>
#include <Shared/Logging/Log.h>

#include <QJsonObject>

#include <algorithm>

namespace Measurement::StepTypes::General {
namespace {

const utils::PellwickStepTypeSelfRegistration<DacStatusCheck>
    DacStatusCheckRegistration(QStringLiteral("General.DacStatusCheck"),
                               utils::RegistrationInstance());

using StatusCheckResult = CommonDRELM::MeasurementLogic::ResultMasking::StepResult;

struct StatusCheckRecord
{
    StatusCheckResult result;
    QList<QPair<QString, bool>> conditions;
};

// "name=1;other=0": a part with other than two non-empty pieces is skipped.
QList<QPair<QString, bool>> ParseStatusConditions(const QString &text)
{
    QList<QPair<QString, bool>> conditions;
    // "ready=1;fault=0;x=" gives ready as true and fault as false; "x=" splits into one piece and
    // is dropped. A value other than "1", "true" included, asks for a cleared bit.
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            conditions.append({pieces.at(0), pieces.at(1) == QLatin1String("1")});
    }
    return conditions;
}

} // namespace

int ConvertStringToStepResult(const QString &text)
{
    // The order must follow the numeric values of StepResult, because customStepLogic compares the
    // returned number with a record's result. "wait" is found at index 1 and gives 2.
    static const QStringList names{QStringLiteral("NEXT"), QStringLiteral("WAIT"),
                                   QStringLiteral("ABORT"), QStringLiteral("EXIT"),
                                   QStringLiteral("FAILED")};
    const int index = names.indexOf(text.toUpper());
    if (index >= 0)
        return index + 1;
    MODULE_LOG().debug() << "ConvertStringToStepResult() provided string=" << text
                         << " is not a valid step result";
    return 0;
}

DacStatusCheck::DacStatusCheck()
{
    setStepResultOverwriteMethod(utils::ExitOnModeSwitchRequest());
}

DacStatusCheck::~DacStatusCheck() = default;

bool DacStatusCheck::customStepLogic()
{
    using namespace CommonDRELM::MeasurementLogic::ResultMasking;
    const auto provider = getDeviceRequestResponseProvider();
    const auto parameters = getStepExecutionContainer().typeParameters;
    const auto text = [&](const char *key) {
        return parameters.value(QLatin1String(key)).toString();
    };

    m_abortTimeoutValid = false;
    // An empty or non-numeric text leaves the flag false, and a FAILED result then goes out at
    // once, without a grace period.
    const int abortTimeout = text("abort_timeout").toInt(&m_abortTimeoutValid);
    if (m_abortTimeoutValid)
        m_abortTimeout = abortTimeout;

    QList<StatusCheckRecord> records{{WAIT, ParseStatusConditions(text("repeat_condition"))},
                                     {NEXT, ParseStatusConditions(text("next_condition"))}};
    // A record with an empty condition list holds for any status, as std::all_of is true on an
    // empty range. That makes WAIT or NEXT a default when it has no conditions; an abort record
    // without conditions would fail the step, so it is left out.
    const auto abortConditions = ParseStatusConditions(text("abort_condition"));
    if (!abortConditions.isEmpty())
        records.append({FAILED, abortConditions});

    QList<int> priority;
    for (const QString &name : text("priority").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (const int result = ConvertStringToStepResult(name))
            priority.append(result);
    }
    if (!priority.isEmpty()) {
        // A given priority also selects: with "FAILED;NEXT" the WAIT record is dropped and cannot
        // match. A name without a record is passed over.
        QList<StatusCheckRecord> ordered;
        for (const int result : priority) {
            const auto found =
                std::find_if(records.cbegin(), records.cend(),
                             [&](const auto &record) { return record.result == result; });
            if (found != records.cend())
                ordered.append(*found);
        }
        records = ordered;
    } else {
        // Without a priority the record with more conditions is tried first, and equal counts keep
        // the order WAIT, NEXT, FAILED. With one repeat, two next and one abort condition the
        // order is NEXT, WAIT, FAILED.
        std::stable_sort(records.begin(), records.end(), [](const auto &first, const auto &second) {
            return first.conditions.size() > second.conditions.size();
        });
    }

    const QString statusPath = provider->getAppConfig()->getPathFromPathElements(
        {provider->getResponseContext(Shared::GuiContexts::Modules),
         QStringLiteral("device_status"), QStringLiteral("status_bits")});
    const QVariant statusValue =
        DacUtils::ReadConfigurationVariant(provider->getAppConfig(), statusPath);
    const QJsonObject status = statusValue.userType() == QMetaType::QJsonObject
                                   ? statusValue.toJsonObject()
                                   : Shared::ConvertVariantToJsonDocument(statusValue).object();

    StepResult result = StepResult(0);
    for (const StatusCheckRecord &record : records) {
        const bool holds = std::all_of(
            record.conditions.cbegin(), record.conditions.cend(), [&](const auto &condition) {
                // A bit that is absent or not a JSON boolean reads as false, so "name=0" also
                // holds for a bit the device does not publish.
                return status.value(condition.first).toBool(false) == condition.second;
            });
        if (holds) {
            result = record.result;
            break;
        }
    }

    // A run without failure ends the grace period, so the next failure gets the full time again.
    if (result != FAILED) {
        m_graceTimerRunning = false;
    } else if (m_abortTimeoutValid) {
        if (!m_graceTimerRunning) {
            m_graceTimer.start();
            m_graceTimerRunning = true;
            result = WAIT;
        } else if (m_graceTimer.elapsed() > m_abortTimeout) {
            m_graceTimerRunning = false;
        } else {
            result = WAIT;
        }
    }
    setStepResult(result, QString());
    return true;
}

} // namespace Measurement::StepTypes::General
