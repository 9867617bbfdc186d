/*
 * Makes the framework's types known to Qt's meta-type system, so that they can travel in queued
 * signals and be found by name. A constant initialized at load calls the registration function,
 * whose own static keeps further calls from repeating the work. The two layout list pointers also
 * get a conversion to QString.
 */
#include "Utilities/QuenbyMetaTypes.h"

#include "Utilities/ApplicationPlugins/ApplicationPluginController.h"
#include "Utilities/AttributeLists.h"
#include "Utilities/Layout/LayoutInstanceList.h"
#include "Utilities/MeasurementLogic/WidgetHolder.h"

#include <Shared/Communication/Connections/Connection.h>
#include <Shared/Communication/Protocols/ProtocolMessageInterface.h>
#include <Shared/Layout/LayoutApplicationEntry.h>
#include <Shared/Layout/LayoutElementsFactory.h>

// Declared before they are registered, whatever else a unity batch holds.
#include <Bramlet/Core/CoreMetaTypes.h>
#include <Bramlet/Notification/NotificationPoints.h>

#include <QAbstractSocket>
#include <QNetworkReply>

namespace Utilities {
namespace {

// A list reads as the identifications of its entries. The separator is read once, at the first
// conversion, when the configuration is there: later changes of it do not reach the text form.
template<typename ListPtr> void RegisterQuenbyLayoutListTextForm()
{
    // Qt refuses a second converter for the same pair of types with a warning, so an existing one
    // is kept.
    if (QMetaType::hasRegisteredConverterFunction<ListPtr, QString>())
        return;
    QMetaType::registerConverter<ListPtr, QString>([](const ListPtr &list) {
        static const QString separator = GetApplicationConfigListSeparator(QStringLiteral(";"));
        QStringList identifications;
        // A null list becomes an empty text. Entries identified as A and B give "A;B" when the
        // separator is ";".
        if (list) {
            for (const auto &entry : list->entries())
                identifications << entry->getIdentification();
        }
        return identifications.join(separator);
    });
}

// The comma expression runs the registration and then yields true; the constant exists only for
// that side effect.
[[maybe_unused]] const bool QuenbyMetaTypesRegisteredAtLoad = (RegisterQuenbyMetaTypes(), true);

} // namespace

void RegisterQuenbyMetaTypes()
{
    // A function-local static is initialized once, even when several threads call, and also works
    // when another static initializer calls this first.
    static const bool registered = [] {
        // Queued connections look argument types up by the spelling in the signal's signature, so
        // these names must match it, namespaces included, as in NotificationWrapper::updateFailed.
        qRegisterMetaType<Bramlet::Notification::CreatePoint>("Bramlet::Notification::CreatePoint");
        qRegisterMetaType<Bramlet::Notification::DeletePoint>("Bramlet::Notification::DeletePoint");
        qRegisterMetaType<Bramlet::Notification::UpdatePoint>("Bramlet::Notification::UpdatePoint");
        qRegisterMetaType<Bramlet::Notification::UpdateResult>(
            "Bramlet::Notification::UpdateResult");
        qRegisterMetaType<QWidget *>("QWidget*");
        qRegisterMetaType<QAbstractSocket::SocketError>();
        qRegisterMetaType<QNetworkReply *>();
        qRegisterMetaType<
            Shared::Communication::Protocols::ProtocolMessageInterface::ResponseStatus>();
        qRegisterMetaType<ApplicationPlugins::ApplicationPluginController::ApplicationEvent>(
            "Utilities::ApplicationPlugins::ApplicationPluginController::ApplicationEvent");
        qRegisterMetaType<MeasurementLogic::QWidgetPtr>("QWidgetPtr");
        qRegisterMetaType<Shared::Layout::LayoutElementsFactoryPtr>(
            "Shared::Layout::LayoutElementsFactoryPtr");
        qRegisterMetaType<Shared::Layout::LayoutApplicationEntryConstPtr>(
            "Shared::Layout::LayoutApplicationEntryConstPtr");
        qRegisterMetaType<Layout::LayoutInstanceListPtr>(
            "Utilities::Layout::LayoutInstanceListPtr");
        qRegisterMetaType<Layout::LayoutInstanceListConstPtr>(
            "Utilities::Layout::LayoutInstanceListConstPtr");
        // The pointers to const and non-const lists are distinct meta types, so each needs its own
        // converter.
        RegisterQuenbyLayoutListTextForm<Layout::LayoutInstanceListPtr>();
        RegisterQuenbyLayoutListTextForm<Layout::LayoutInstanceListConstPtr>();
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace Utilities
