/*
 * Connects an object of an analysis instance to that instance's shared context and selections. The
 * constructor derives the paths from the instance name, reads the published context once, and
 * builds a second GUI context visitor whose modules context is narrowed to the instance. Watchers
 * and selection getters resolve their attribute names through that second visitor, so it has to be
 * in place before the watchers are made. Selections are read at each call, while changes of cable
 * core and shot arrive through the notifier.
 */
#include "DacAnalysisContextVisitor.h"

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/AttributesQueryInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Shared/GuiContexts/GuiContexts.h>

#include <Utilities/FrameworkVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QPointer>

namespace Analysis {

namespace {

const QStringList AnalysisInstanceElements{QStringLiteral("dac"), QStringLiteral("analysis"),
                                           QStringLiteral("instances")};

} // namespace

// Without an app config the context stays null, the second visitor keeps the plain reader and both
// watchers are null.
DacAnalysisContextVisitor::DacAnalysisContextVisitor(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &reader, const QString &analysisName)
    : Utilities::GuiContextVisitor(reader)
    , analysisName(analysisName)
    , analysisGuiContextVisitor(reader)
{
    const auto appConfig = getAppConfig();
    const QStringList elements = AnalysisInstanceElements + QStringList{analysisName};
    instancePath = getAttributePath(Shared::GuiContexts::Modules, elements);
    contextAttributePath =
        getAttributePath(Shared::GuiContexts::Modules, elements + QStringList{"ctx"});

    if (appConfig) {
        if (const auto attribute =
                appConfig->getAttributesQueryInterface()->getAttribute(contextAttributePath)) {
            QVariant value = QVariant::fromValue(DacAnalysisContextConstWeakPtr());
            // The attribute holds a weak pointer, so publishing does not keep the context alive,
            // and lock() gives null once its last owner has gone. On success this visitor becomes
            // an owner itself and holds back the release of the test's data while it lives.
            if (attribute->readValue(value, qMetaTypeId<DacAnalysisContextConstWeakPtr>()))
                analysisContext = value.value<DacAnalysisContextConstWeakPtr>().lock();
        }
        // The suffix: the instance path less the elements of the modules context path.
        QStringList suffix = appConfig->getPathElementsFromPath(instancePath);
        // removeOne drops one occurrence per element: with the modules path a, dac, the instance
        // path a, dac, dac, analysis, instances, x leaves dac, analysis, instances, x.
        for (const QString &element :
             appConfig->getPathElementsFromPath(getContext(Shared::GuiContexts::Modules)))
            suffix.removeOne(element);
        analysisGuiContextVisitor =
            Utilities::GuiContextVisitor(std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
                reader, QMap<Shared::GuiContexts::Type, QStringList>{
                            {Shared::GuiContexts::Modules, suffix}}));
    }
    cableCoreNameWatcher =
        watch("cable_core_name", &DacAnalysisContextNotifier::currentCableCoreNameChanged);
    selectedShotWatcher =
        watch("selected_dac_shot_uuid", &DacAnalysisContextNotifier::currentShotChanged);
}

DacAnalysisContextVisitor::~DacAnalysisContextVisitor() = default;

std::shared_ptr<Utilities::NotificationWrapper>
DacAnalysisContextVisitor::watch(const char *name,
                                 void (DacAnalysisContextNotifier::*signal)(QString))
{
    const auto appConfig = getAppConfig();
    if (!appConfig)
        return nullptr;
    const std::shared_ptr<Utilities::NotificationWrapper> watcher(
        new Utilities::NotificationWrapper(
            appConfig,
            analysisGuiContextVisitor.getAttributePath(Shared::GuiContexts::Modules, name), true,
            false),
        [](Utilities::NotificationWrapper *wrapper) { wrapper->deleteLater(); });
    // The watcher goes with deferred deletion and may still deliver after the visitor went.
    const QPointer<DacAnalysisContextNotifier> target(&notifier);
    watcher->connectUpdateHandler<QString>([target, signal](const QString &value) {
        if (target)
            Q_EMIT(target.data()->*signal)(value);
    });
    // Activated last, so that the handler is connected before the wrapper starts to deliver.
    watcher->setActive(true);
    return watcher;
}

DacAnalysisContextConstPtr DacAnalysisContextVisitor::getAnalysisContext() const
{
    return analysisContext;
}

bool DacAnalysisContextVisitor::hasAnalysisContext() const
{
    return bool(analysisContext);
}

Utilities::GuiContextVisitor DacAnalysisContextVisitor::getAnalysisGuiContextVisitor() const
{
    return analysisGuiContextVisitor;
}

// Reads the attribute anew at each call, by the same path the watchers use. A missing app config
// or attribute gives an empty string, which a caller cannot tell from a stored empty one.
QString DacAnalysisContextVisitor::instanceAttribute(const char *name) const
{
    const auto appConfig = Utilities::FrameworkVisitor().getAppConfig();
    const auto attribute =
        appConfig
            ? appConfig->getAttributesQueryInterface()->getAttribute(
                  analysisGuiContextVisitor.getAttributePath(Shared::GuiContexts::Modules, name))
            : nullptr;
    return attribute ? attribute->getValue<QString>(QString()) : QString();
}

QString DacAnalysisContextVisitor::getCurrentCableCoreName() const
{
    return instanceAttribute("cable_core_name");
}

QString DacAnalysisContextVisitor::getSelectedShotUuid() const
{
    return instanceAttribute("selected_dac_shot_uuid");
}

// The constructor sets up no watcher for this attribute, so the notifier stays silent when it
// changes.
QString DacAnalysisContextVisitor::getSelectedTdrCalibrationUuid() const
{
    return instanceAttribute("selected_tdr_calibration_uuid");
}

// The notifier is a member and stays owned by the visitor; connections to it end when the visitor
// goes.
DacAnalysisContextNotifier *DacAnalysisContextVisitor::getNotifier()
{
    return &notifier;
}

QString DacAnalysisContextVisitor::getAnalysisReference() const
{
    return analysisName;
}

QString DacAnalysisContextVisitor::getAnalysisContextPath() const
{
    return contextAttributePath;
}

} // namespace Analysis
