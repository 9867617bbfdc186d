#include "Tasks/DacAnalysisRequestHandlerTask.h"

#include "Tasks/DacShotAnalysisTask.h"
#include "Tasks/utils/LayoutTemplate.h"

#include <Analysis/Calculators/DacAnalysisCableStructureCalculator.h>
#include <Analysis/Calculators/DacPatternCalculator.h>
#include <Analysis/Calculators/DacReflectionCalculator.h>
#include <Analysis/DacAnalysisContext.h>

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/PeakUtilities.h>
#include <CommonDRELM/DAC/ShotDataExtraction.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/Entries/Device/DacDeviceV1.h>
#include <CommonDRELM/Entries/Test/TestPropertyNames.h>
#include <CommonDRELM/Evaluation/EvaluationDefaults.h>

#include <Shared/Conversion/LocalizedNumber.h>
#include <Shared/Logging/Log.h>

#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/AttributesManipulationInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QDebug>
#include <QMap>
#include <QSet>

#include <functional>

namespace TestNames = CommonDRELM::Entries::Test::TestPropertyNames;

namespace CableNames = CommonDRELM::Entries::Cable::CablePropertyNames;

namespace Tasks {
namespace {

using AppConfigPtr = std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface>;

const QString cAnalysisSingleSideTemplate =
    QStringLiteral(":/Pellwick/Layouts/Templates/SingleSideAnalysis.layout.template");
const QString cAnalysisVlfTemplate =
    QStringLiteral(":/Pellwick/Layouts/Templates/VlfAnalysis.layout.template");

QStringList AnalysisInstancePath(const QString &reference, const QStringList &rest)
{
    return QStringList{QStringLiteral("dac"), QStringLiteral("analysis"),
                       QStringLiteral("instances"), reference} +
           rest;
}

QStringList AnalysisLayoutsPath(const QString &application, const QStringList &rest)
{
    return QStringList{QStringLiteral("layouts"), application} + rest;
}

bool CreateAnalysisAttribute(const AppConfigPtr &appConfig, const QString &path,
                             const QVariant &value)
{
    return appConfig &&
           appConfig->getAttributesManipulationInterface()->createAttribute(
               path, value, Bramlet::Notification::PostCreate, Bramlet::AppConfig::ReadWriteAccess);
}

// Writes the value; an attribute that nobody has made yet is made with it.
void WriteAnalysisAttribute(const AppConfigPtr &appConfig, const QString &path,
                            const QVariant &value, const Bramlet::Notification::UpdatePoint &point)
{
    if (!appConfig)
        return;
    if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
        CreateAnalysisAttribute(appConfig, path, value);
    else
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(path, value, point);
}

QString AnalysisDebugText(const QVariant &value)
{
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

using OverwriteConverter = std::function<QVariant(const QVariant &)>;

// Converters of a stored overwrite to the type of its default, by (stored type, default type).
const QMap<QPair<int, int>, OverwriteConverter> &AnalysisOverwriteConverters()
{
    static const QMap<QPair<int, int>, OverwriteConverter> converters{
        {{QMetaType::QString, QMetaType::Int},
         [](const QVariant &value) { return QVariant(value.toString().toInt()); }},
        {{QMetaType::QString, QMetaType::Bool},
         [](const QVariant &value) { return QVariant(value.toBool()); }},
        {{QMetaType::QString, QMetaType::Double},
         [](const QVariant &value) {
             bool parsed = false;
             const double number =
                 Shared::Conversion::ParseDoubleInDistinctLocales(value.toString(), 0.0, &parsed);
             return parsed ? QVariant(number) : QVariant();
         }},
        {{QMetaType::Int, QMetaType::QString},
         [](const QVariant &value) { return QVariant(value.toString()); }},
        {{QMetaType::Double, QMetaType::QString},
         [](const QVariant &value) { return QVariant(value.toString()); }},
        {{QMetaType::Bool, QMetaType::QString},
         [](const QVariant &value) { return QVariant(value.toString()); }}};
    return converters;
}

QString AnalysisModeName(const QString &measureMode,
                         const CommonDRELM::DAC::DacStringRepresentation &representation)
{
    CommonDRELM::DAC::DacEnumerationValueInfo info;
    if (!CommonDRELM::DAC::utils::ConvertStringToDacDeviceModeInfo(measureMode, info,
                                                                   representation) ||
        !info.translator)
        return QString();
    return info.translator();
}

} // namespace

DacAnalysisRequestHandlerTask::DacAnalysisContextContainer::DacAnalysisContextContainer(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &reference,
    const QString &applicationIdentification)
    : Utilities::GuiContextVisitor(context)
    , reference(reference)
    , applicationIdentification(applicationIdentification)
{}

DacAnalysisRequestHandlerTask::DacAnalysisContextContainer::~DacAnalysisContextContainer()
{
    for (auto &calculator : calculators)
        calculator.reset();
    calculators.clear();
    const auto appConfig = analysisContext ? getAppConfig() : nullptr;
    if (appConfig && !reference.isEmpty()) {
        const QString screen = getAttributePath(
            Shared::GuiContexts::Modules,
            AnalysisLayoutsPath(applicationIdentification,
                                {QStringLiteral("layout"), QStringLiteral("entries"),
                                 QStringLiteral("instances"), reference}));
        if (appConfig->getAttributesQueryInterface()->getAttribute(screen))
            appConfig->getAttributesManipulationInterface()->writeAttributeValue(
                getAttributePath(
                    Shared::GuiContexts::Modules,
                    AnalysisLayoutsPath(applicationIdentification,
                                        {QStringLiteral("layout"), QStringLiteral("entries"),
                                         QStringLiteral("remove")})),
                reference, Bramlet::Notification::PostUpdate);
    }
    if (appConfig)
        appConfig->getAttributesManipulationInterface()->deleteAttribute(
            getAttributePath(Shared::GuiContexts::Modules,
                             AnalysisInstancePath(reference, {QStringLiteral("ctx")})),
            Bramlet::Notification::PostDelete);
    analysisContext.reset();
}

DacAnalysisRequestHandlerTask::DacAnalysisRequestHandlerTask(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const QString &applicationIdentification, QObject *parent)
    : QObject(parent)
    , Utilities::GuiContextVisitor(context)
    , applicationIdentification(applicationIdentification)
{
    const QString requestPath =
        getAttributePath(Shared::GuiContexts::Modules, "dac", "analysis", "request");
    CreateAnalysisAttribute(getAppConfig(), requestPath, QVariant());
    requestWrapper = std::make_shared<Utilities::NotificationWrapper>(requestPath, true, false);
    requestWrapper->connectUpdateHandler<QVariant>(
        [this](const QVariant &value) { onAnalysisRequestNotice(value); });
    requestWrapper->setActive(true);
}

void DacAnalysisRequestHandlerTask::onAnalysisRequestNotice(const QVariant &value)
{
    // Copies of one written value share its data; another write holds data of its own.
    if (value.isValid() && value.userType() == lastRequestNotice.userType() &&
        value.constData() == lastRequestNotice.constData())
        return;
    lastRequestNotice = value;
    Request request;
    if (value.userType() == qMetaTypeId<Request>()) {
        request = value.value<Request>();
    } else {
        QVariant converted = value;
        if (converted.convert(qMetaTypeId<Request>()))
            request = converted.value<Request>();
    }
    onAnalysisRequestReceived(request);
}

DacAnalysisRequestHandlerTask::~DacAnalysisRequestHandlerTask()
{
    // No request may arrive while the analyses close.
    requestWrapper.reset();
    clearAnalysisContexts();
}

void DacAnalysisRequestHandlerTask::clearAnalysisContexts()
{
    for (auto &container : containers)
        container.reset();
    containers.clear();
}

void DacAnalysisRequestHandlerTask::onAnalysisRequestReceived(const Request &request)
{
    if (request.testInformation.isIncomplete())
        return;
    const auto open = std::find_if(containers.cbegin(), containers.cend(), [&](const auto &each) {
        return each->reference == request.reference;
    });
    const QString measureMode =
        request.testInformation.getTestEntry()->value(TestNames::MeasureMode);
    const int order = int(containers.size()) + 1;
    const QString fullSuffix =
        QStringLiteral(" #%1 - %2")
            .arg(order)
            .arg(AnalysisModeName(measureMode, CommonDRELM::DAC::LongDacString));
    const QString abbreviatedSuffix =
        QStringLiteral(" #%1 (%2)")
            .arg(order)
            .arg(AnalysisModeName(measureMode, CommonDRELM::DAC::ShortDacString));
    if (open != containers.cend()) {
        publishLayout(**open, order, fullSuffix, abbreviatedSuffix);
        writeCurrentEntry((*open)->reference);
        return;
    }
    auto container = buildContainer(request, order, fullSuffix, abbreviatedSuffix);
    if (!container)
        return;
    containers.push_back(std::move(container));
    for (const auto &calculator : containers.back()->calculators)
        calculator->initialize();
}

std::unique_ptr<DacAnalysisRequestHandlerTask::DacAnalysisContextContainer>
DacAnalysisRequestHandlerTask::buildContainer(const Request &request, const int &order,
                                              const QString &fullSuffix,
                                              const QString &abbreviatedSuffix)
{
    using namespace Analysis::Calculators;
    auto container = std::make_unique<DacAnalysisContextContainer>(getContext(), request.reference,
                                                                   applicationIdentification);
    const std::shared_ptr<Analysis::DacAnalysisContext> analysisContext(
        new Analysis::DacAnalysisContext(getContext(), nullptr),
        [](Analysis::DacAnalysisContext *context) { context->deleteLater(); });
    // Without a loaded test nothing is published, and the container goes without a trace.
    if (!analysisContext->loadTest(request.testInformation, request.testDataInformation))
        return nullptr;
    container->analysisContext = analysisContext;
    WriteAnalysisAttribute(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Modules,
                         AnalysisInstancePath(request.reference, {QStringLiteral("ctx")})),
        QVariant::fromValue(Analysis::DacAnalysisContextConstWeakPtr(analysisContext)),
        Bramlet::Notification::PostUpdate);
    createAnalysisAttributes(*container);
    publishLayout(*container, order, fullSuffix, abbreviatedSuffix);

    container->calculators.emplace_back(
        new DacPatternCalculator(getContext(), request.reference, nullptr));
    container->calculators.emplace_back(
        new DacReflectionCalculator(getContext(), request.reference, nullptr));
    container->calculators.emplace_back(
        new DacShotAnalysisTask(getContext(), request.reference, nullptr));
    container->calculators.emplace_back(
        new DacAnalysisCableStructureCalculator(getContext(), request.reference, nullptr));
    writeCurrentEntry(request.reference);
    return container;
}

void DacAnalysisRequestHandlerTask::createAnalysisAttributes(DacAnalysisContextContainer &container)
{
    const auto appConfig = getAppConfig();
    const Analysis::DacTestDataInformation data =
        container.analysisContext->getTestDataInformation();
    QSet<QString> serials;
    for (const QString &shot : data.getShotUuids())
        serials.insert(CommonDRELM::DAC::utils::CheckAndFixDacSerialNumberFormat(
            data.getShot(shot).device().serialNumber()));
    const QString serial = serials.size() == 1 ? *serials.cbegin() : QString();

    const auto instancePath = [&](const QStringList &rest) {
        return getAttributePath(Shared::GuiContexts::Modules,
                                AnalysisInstancePath(container.reference, rest));
    };
    for (auto it = CommonDRELM::Evaluation::cPatternDefaults.cbegin();
         it != CommonDRELM::Evaluation::cPatternDefaults.cend(); ++it)
        CreateAnalysisAttribute(appConfig, instancePath({QStringLiteral("evaluation"), it.key()}),
                                it.value());
    for (auto it = CommonDRELM::Evaluation::cDacAnalysisDefaults.cbegin();
         it != CommonDRELM::Evaluation::cDacAnalysisDefaults.cend(); ++it) {
        QVariant value = GetAnalysisOverwriteValue(getContext(), QStringLiteral("parameter"),
                                                   it.key(), it.value());
        value = GetAnalysisOverwriteValue(getContext(), serial, it.key(), value);
        CreateAnalysisAttribute(appConfig, instancePath({it.key()}), value);
    }

    const CommonDRELM::Entries::Cable::CableV1 cable =
        container.analysisContext->getTestContent().getCable();
    const QStringList calibrations = cable.value(CableNames::TdrCalibrationRef);
    if (!calibrations.isEmpty())
        WriteAnalysisAttribute(appConfig,
                               instancePath({QStringLiteral("selected_tdr_calibration_uuid")}),
                               calibrations.last(), Bramlet::Notification::PostUpdate);
    WriteAnalysisAttribute(appConfig,
                           instancePath({QStringLiteral("energy_criterion_search_time")}),
                           CommonDRELM::DAC::utils::CalculateSearchTimeFromCableLength(
                               cable.value(CableNames::Length)),
                           Bramlet::Notification::PostUpdate);
    WriteAnalysisAttribute(appConfig,
                           instancePath({QStringLiteral("energy_criterion_search_ratio")}), 0.4,
                           Bramlet::Notification::PostUpdate);
}

QVariant DacAnalysisRequestHandlerTask::GetAnalysisOverwriteValue(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context, const QString &group,
    const QString &name, const QVariant &defaultValue)
{
    if (group.isEmpty() || name.isEmpty())
        return defaultValue;
    Utilities::GuiContextVisitor visitor(context);
    const auto appConfig = visitor.getAppConfig();
    if (!appConfig)
        return defaultValue;
    QVariant value = defaultValue;
    const bool exists = appConfig->getAttributesQueryInterface()->readAttributeValue(
        visitor.getAttributePath(Shared::GuiContexts::Modules,
                                 {QStringLiteral("dac"), QStringLiteral("analysis"),
                                  QStringLiteral("default"), group, name}),
        value, 0);
    if (!exists)
        value = defaultValue;
    if (value.userType() != defaultValue.userType()) {
        const auto converter =
            AnalysisOverwriteConverters().value({value.userType(), defaultValue.userType()});
        if (converter) {
            const QVariant converted = converter(value);
            value = converted.isValid() ? converted : defaultValue;
        }
    }
    if (exists)
        MODULE_LOG().debug() << "DacAnalysisRequestHandlerTask::GetAnalysisOverwriteValue() found "
                                "overwrite for context="
                             << group << " analysisParameterName=" << name
                             << " with value=" << AnalysisDebugText(value)
                             << " default=" << AnalysisDebugText(defaultValue);
    return value;
}

void DacAnalysisRequestHandlerTask::publishLayout(const DacAnalysisContextContainer &container,
                                                  const int &order, const QString &fullSuffix,
                                                  const QString &abbreviatedSuffix)
{
    if (!container.analysisContext || container.reference.isEmpty())
        return;
    QString templatePath;
    switch (container.analysisContext->getTestInformation().getMeasureMode()) {
    case CommonDRELM::DAC::DacMeasurementMode:
    case CommonDRELM::DAC::TwoSideMeasurementMode:
        templatePath = cAnalysisSingleSideTemplate;
        break;
    case CommonDRELM::DAC::VlfMeasurementMode:
        templatePath = cAnalysisVlfTemplate;
        break;
    default:
        return;
    }
    QString text;
    if (!utils::ReadLayoutTemplate(templatePath, text))
        return;
    text = utils::FillLayoutTemplate(
        text, {{QStringLiteral("%ANALYSISREFERENCE%"), container.reference},
               {QStringLiteral("%APPLICATION_ORDER%"), QString::number(order)},
               {QStringLiteral("%TITLE_SUFFIX_ABBREVIATED%"), abbreviatedSuffix},
               {QStringLiteral("%TITLE_SUFFIX_FULL%"), fullSuffix}});
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAttributePath(
                Shared::GuiContexts::Modules,
                AnalysisLayoutsPath(
                    applicationIdentification,
                    {QStringLiteral("layout"), QStringLiteral("entries"), QStringLiteral("add")})),
            text, Bramlet::Notification::AnyUpdatePoint);
}

void DacAnalysisRequestHandlerTask::writeCurrentEntry(const QString &reference)
{
    if (const auto appConfig = getAppConfig())
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            getAttributePath(
                Shared::GuiContexts::Modules,
                AnalysisLayoutsPath(applicationIdentification, {QStringLiteral("current_entry")})),
            reference, Bramlet::Notification::AnyUpdatePoint);
}

} // namespace Tasks
