/*
 * Stateless helpers for layout elements: checked attribute writes, list splitting, derived
 * orientations and contexts, and access to the active-connections counters. The two counter
 * functions share one path pattern, so the watcher and the query cover the same attributes.
 */
#include "LayoutElementSupport.h"

#include <Shared/GuiContexts/GuiContexts.h>
#include <Utilities/AttributeLists.h>

#include <Bramlet/AppConfig/Interfaces/AttributeInterface.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QJsonObject>

namespace CommonDRELM::LayoutElements::Support {

bool WriteValue(const ConfigurationAttributes::AppConfigPtr &appConfig, const QString &path,
                const QVariant &value)
{
    // A missing repository or an empty path counts as a failed write, so callers may pass on a
    // path they could not build.
    if (!appConfig || path.isEmpty())
        return false;
    return appConfig->getAttributesManipulationInterface()->writeAttributeValue(
               path, value, Bramlet::Notification::AnyUpdatePoint) ==
           Bramlet::Notification::UpdateSucceeded;
}

QStringList SplitList(const QString &text)
{
    // Dropped empty parts shift the positions behind them: with a semicolon as separator, "0;;5"
    // gives two parts and "5" has index 1.
    return text.split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                      Qt::SkipEmptyParts);
}

Shared::Layout::Orientation EmbeddedOrientation(const Shared::Layout::Orientation &container,
                                                const QString &elementIdentifier)
{
    Shared::Layout::Orientation orientation(container);
    // Without this the embedded element would read the container's options as its own.
    orientation.specificationElement.setOptions(QJsonObject());
    orientation.elementName = elementIdentifier;
    return orientation;
}

Shared::GuiContexts::ReaderInterface::ConstPtr
ModulesContextBelow(const Shared::GuiContexts::ReaderInterface::ConstPtr &base,
                    const QStringList &elements)
{
    return std::make_shared<Shared::GuiContexts::SuffixedGuiContexts>(
        base,
        QMap<Shared::GuiContexts::Type, QStringList>{{Shared::GuiContexts::Modules, elements}});
}

bool SpecificationFlag(const Shared::Layout::Orientation &orientation, const QString &name,
                       const bool &defaultValue)
{
    // toBool() does not convert: the JSON text "false" or the number 0 gives the default, not
    // false.
    return orientation.specificationElement.getOptions().value(name).toBool(defaultValue);
}

namespace {

QString ActiveConnectionsCounterPattern(const Utilities::GuiContextVisitor &visitor)
{
    return visitor.getAttributePath(Shared::GuiContexts::Modules,
                                    {QStringLiteral("classes"), QStringLiteral("*"),
                                     QStringLiteral("*"), QStringLiteral("active_connections")});
}

} // namespace

Utilities::NotificationWrapper::Ptr
WatchActiveConnectionsCounters(Utilities::GuiContextVisitor &visitor)
{
    // The deleter postpones deletion to the event loop, so handlers should be wrapped in
    // WhileAlive(). The caller connects its handler and then activates the wrapper.
    return Utilities::NotificationWrapper::Ptr(
        new Utilities::NotificationWrapper(visitor.getAppConfig(),
                                           ActiveConnectionsCounterPattern(visitor), true, false),
        &DeleteLater);
}

QStringList ActiveConnectionsCounterPaths(Utilities::GuiContextVisitor &visitor)
{
    QStringList paths;
    // Without a repository the list stays empty.
    if (const auto appConfig = visitor.getAppConfig()) {
        for (const auto &attribute : appConfig->getAttributesQueryInterface()->queryAttributes(
                 ActiveConnectionsCounterPattern(visitor)))
            paths << attribute->getPath();
    }
    return paths;
}

} // namespace CommonDRELM::LayoutElements::Support
