#pragma once

#include <Shared/Export.h>
#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/ApplicationTypes.h>

#include <QIcon>
#include <QPointer>
#include <QString>

#include <memory>

namespace Utilities::ApplicationWidgets {
class ApplicationWidget;
}

namespace Utilities::ApplicationPlugins {

// An application module as the main program sees it.
class QUENBY_INTERFACE ApplicationPluginInterface
{
public:
    virtual ApplicationType getApplicationType() = 0;
    virtual QPointer<ApplicationWidgets::ApplicationWidget>
    getWidgetByType(const ApplicationWidgetType &type) = 0;
    virtual Shared::VersionInformation::VersionInformation getVersionInformation() = 0;
    virtual QIcon getApplicationIcon() = 0;
    virtual QString getApplicationName() = 0;
    virtual QString getApplicationIdentification() = 0;
    virtual signed char getApplicationOrder() const = 0;
    virtual ~ApplicationPluginInterface() = default;
};

using ApplicationPluginInterfacePtr = std::shared_ptr<ApplicationPluginInterface>;
using ApplicationPluginInterfaceWeakPtr = std::weak_ptr<ApplicationPluginInterface>;

} // namespace Utilities::ApplicationPlugins
