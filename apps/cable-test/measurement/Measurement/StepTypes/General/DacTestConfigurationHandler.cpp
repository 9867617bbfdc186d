/*
 * Watches four catalogue selections through one progress monitor and writes a single completeness
 * flag to the device's attributes when it changes. Each run first calls prepare, which looks up
 * the device and registers the selections once, then compares the monitor's answer with the value
 * published last. The provider, the monitor and that last value are kept between runs, so a run
 * without a change writes nothing.
 */
#include "Measurement/StepTypes/General/DacTestConfigurationHandler.h"

#include <Measurement/StepTypes/utils/DeviceAttributes.h>
#include <Measurement/StepTypes/utils/PellwickStepTypeSelfRegistration.h>
#include <Measurement/StepTypes/utils/SequenceVariables.h>

#include <Catalog/CatalogAttributes.h>
#include <Catalog/CatalogTypes.h>
#include <DacConfigurationProgressMonitor.h>
#include <DacUtils/DeletedLater.h>

#include <CommonDRELM/Devices/utils/DeviceUtils.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Location/LocationV1.h>
#include <CommonDRELM/Entries/Person/PersonV1.h>
#include <CommonDRELM/Entries/Procedure/ProcedureV1.h>

namespace Measurement::StepTypes::General {
namespace {

const utils::FixedStepTypeSelfRegistration<DacTestConfigurationHandler>
    DacTestConfigurationHandlerRegistration(
        {QStringLiteral("dac.general.test_configuration_handler")}, utils::RegistrationInstance());

} // namespace

DacTestConfigurationHandler::DacTestConfigurationHandler()
    : m_monitor(DacUtils::MakeDeletedLater<DacConfigurationProgressMonitor>())
{}

DacTestConfigurationHandler::~DacTestConfigurationHandler() = default;

QRegExp DacTestConfigurationHandler::getParameterRegExp(const QString &parameterName) const
{
    Q_UNUSED(parameterName)
    return QRegExp();
}

bool DacTestConfigurationHandler::prepare(const StepExecutionContainer &container)
{
    // After one success later runs stop here, so the device is looked up once and the four
    // elements are not registered again. After a failure the next run repeats the whole
    // preparation.
    if (m_prepared && m_provider && m_monitor)
        return true;
    m_provider = CommonDRELM::Devices::utils::GetDeviceRequestResponseProvider(
        utils::SequenceDevicePath(container));
    if (!m_provider || !m_monitor)
        return false;
    const QList<QPair<QString, QString>> items{
        {Catalog::Location::cTypeKey, CommonDRELM::Entries::Location::LocationV1::Category()},
        {Catalog::Tester::cTypeKey, CommonDRELM::Entries::Person::PersonV1::Category()},
        {Catalog::Cable::cTypeKey, CommonDRELM::Entries::Cable::CableV1::Category()},
        {Catalog::Procedure::cTypeKey, CommonDRELM::Entries::Procedure::ProcedureV1::Category()}};
    // Starts as true because the loop combines it with each outcome. The call stands to the left
    // of &&, so the remaining elements are registered even after one has failed, and a single
    // failure makes the whole preparation fail.
    m_prepared = true;
    // Every device follows the one selection that the catalogue makes.
    for (const auto &[item, classification] : items)
        m_prepared =
            m_monitor->addProgressElement(item,
                                          Catalog::CatalogTypePath(m_provider->getContext(), item,
                                                                   Catalog::Attributes::cCurrent),
                                          classification, Catalog::cCatalogEntryName, true) &&
            m_prepared;
    // The first check always writes the attribute.
    m_published = !m_monitor->isConfigurationComplete(true);
    return m_prepared;
}

// An incomplete selection is not an error: the step reports "success" and publishes false. "error"
// is left to a preparation that failed.
bool DacTestConfigurationHandler::executeStepInternal(const StepExecutionContainer &container)
{
    if (!prepare(container)) {
        setResult(QStringLiteral("error"));
        return false;
    }
    const bool complete = m_monitor->isConfigurationComplete(true);
    // prepare sets the published value to the opposite of the current state. With a complete
    // selection it holds false, so the first comparison differs and true is written.
    if (complete != m_published) {
        DacUtils::WriteConfigurationValue(
            m_provider->getAppConfig(),
            utils::DeviceAttributePath(m_provider, {QStringLiteral("test_information_complete")}),
            complete);
        m_published = complete;
    }
    setResult(QStringLiteral("success"));
    return true;
}

} // namespace Measurement::StepTypes::General
