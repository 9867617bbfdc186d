#pragma once

#include <CommonDRELM/ConfigurationAttributes.h>

#include <Shared/GuiContexts/ReaderInterface.h>
#include <Shared/Layout/Orientation.h>

#include <Utilities/GuiContextVisitor.h>
#include <Utilities/NotificationWrapper.h>

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// What the library's layout elements share: writes of configuration attributes, list values and
// the orientation of the elements a container builds itself. Inside the library only.
namespace CommonDRELM::LayoutElements::Support {

// Writes the value for every update point; false when the repository refuses it.
bool WriteValue(const ConfigurationAttributes::AppConfigPtr &appConfig, const QString &path,
                const QVariant &value);
// The parts of a list value split at the application's list separator, empty parts dropped.
QStringList SplitList(const QString &text);
// A copy of the container's orientation without specification options, named as the element.
Shared::Layout::Orientation EmbeddedOrientation(const Shared::Layout::Orientation &container,
                                                const QString &elementIdentifier);
// The context whose modules path is the base's followed by the elements.
Shared::GuiContexts::ReaderInterface::ConstPtr
ModulesContextBelow(const Shared::GuiContexts::ReaderInterface::ConstPtr &base,
                    const QStringList &elements);
// The boolean specification option; the default when it is missing or no boolean.
bool SpecificationFlag(const Shared::Layout::Orientation &orientation, const QString &name,
                       const bool &defaultValue);

// The function as a handler that does nothing once the owner is gone: reports queued for a
// wrapper that is deleted later may still arrive after its owner was destroyed.
template<typename Owner, typename Function> auto WhileAlive(Owner *owner, Function function)
{
    return [guard = QPointer<Owner>(owner), function](const auto &...arguments) {
        if (guard)
            function(arguments...);
    };
}

// Deleter of QObjects held in shared pointers.
inline void DeleteLater(QObject *object)
{
    if (object)
        object->deleteLater();
}

// An inactive wrapper on the active-connections counters of every class and series below the
// visitor's modules context.
Utilities::NotificationWrapper::Ptr
WatchActiveConnectionsCounters(Utilities::GuiContextVisitor &visitor);
// The paths of those counters that exist now.
QStringList ActiveConnectionsCounterPaths(Utilities::GuiContextVisitor &visitor);

} // namespace CommonDRELM::LayoutElements::Support
