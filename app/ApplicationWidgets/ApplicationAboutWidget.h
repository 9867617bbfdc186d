#pragma once

#include "FrameworkGuiContextUser.h"

#include <Shared/Localization/TranslatableWidget.h>
#include <Shared/ProjectInformation/ProjectInformationInterface.h>

#include <memory>

namespace Utilities {
class ApplicationStatusEventProvider;
}

namespace Ui {
class ApplicationAboutWidget;
}

namespace ApplicationWidgets {

// The about page: logo, product, version, maker and licensing texts of the published project
// information, refilled on language changes and once the application is ready.
class ApplicationAboutWidget : public Shared::Localization::TranslatableWidget,
                               public FrameworkGuiContextUser
{
    Q_OBJECT

public:
    explicit ApplicationAboutWidget(QWidget *parent = nullptr);
    ~ApplicationAboutWidget() override;

    void updateInformation();

public Q_SLOTS:
    void onApplicationStatusChanged(const QString &currentStatus);
    void on_labelLicenseDetails_linkActivated(const QString &link);
    void on_labelExternalLicenseDownload_linkActivated(const QString &link);

private:
    Ui::ApplicationAboutWidget *m_ui;
    Shared::ProjectInformation::ProjectInformationInterfaceConstPtr m_projectInformation;
    std::shared_ptr<Utilities::ApplicationStatusEventProvider> m_statusProvider;
};

} // namespace ApplicationWidgets
