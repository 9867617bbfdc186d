/*
 * Builds attribute paths for an element's device, writes attribute values through the
 * configuration repository and swaps one diagram's widget for another in a layout. The path
 * functions only compose strings and read no value; a view binds to or writes at the path they
 * return. Creating a diagram goes through RepositoryOf, and its result is handed to PlaceDiagram
 * together with the pointer the view keeps. No state is held here.
 */
#include "LiveViews.h"

#include <Widgets/DeviceElementFrame.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/Diagrams/DiagramRepositoryMonitor.h>

#include <QLayout>
#include <QWidget>

namespace LayoutElements::Measurement::LiveViews {

QString DeviceAttributePath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor,
                            const QStringList &elements)
{
    return Widgets::Frame::ContextPath(visitor.getDeviceContext(), Shared::GuiContexts::Modules,
                                       elements);
}

QString TestHeldPath(const CommonDRELM::Devices::DacDeviceContextVisitor &visitor)
{
    return DeviceAttributePath(visitor, {QStringLiteral("test_held")});
}

void WriteLiveAttribute(const QString &path, const QVariant &value)
{
    const auto appConfig = Utilities::GetAppConfigRepositoryInterface();
    // Without a repository or with an empty path the value is dropped and the caller is not told.
    if (!appConfig || path.isEmpty())
        return;
    // A write to a missing attribute would be lost: the element creates it.
    if (!appConfig->getAttributesQueryInterface()->getAttribute(path))
        appConfig->getAttributesManipulationInterface()->createAttribute(
            path, value, Bramlet::Notification::AnyCreatePoint,
            Bramlet::AppConfig::ReadWriteAccess);
    else
        appConfig->getAttributesManipulationInterface()->writeAttributeValue(
            path, value, Bramlet::Notification::AnyUpdatePoint);
}

Shared::Diagrams::Interfaces::DiagramRepositoryInterfacePtr
RepositoryOf(const Utilities::Diagrams::DiagramRepositoryMonitor &monitor)
{
    // The published pointer is to const; creating diagrams changes nothing it holds.
    return std::const_pointer_cast<Shared::Diagrams::Interfaces::DiagramRepositoryInterface>(
        monitor.getRepository());
}

void PlaceDiagram(QLayout *layout, Shared::Diagrams::Interfaces::DiagramInterfacePtr &held,
                  const Shared::Diagrams::Interfaces::DiagramInterfacePtr &created)
{
    // The same diagram handed in again is not hidden first.
    if (held && held != created) {
        if (QWidget *old = held->getWidget()) {
            layout->removeWidget(old);
            old->hide();
        }
    }
    // The old widget has to be out of the layout by now: this assignment gives up the view's hold
    // on its diagram, and the widget may go with it.
    held = created;
    if (held && held->getWidget()) {
        layout->addWidget(held->getWidget());
        held->getWidget()->show();
    }
}

} // namespace LayoutElements::Measurement::LiveViews
