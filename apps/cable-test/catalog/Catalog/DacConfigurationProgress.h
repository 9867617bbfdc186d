#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

namespace Ui {
class DacConfigurationProgress;
}

namespace Utilities {
class NotificationWrapper;
}

namespace Catalog {

// The bar at the bottom of the catalogue screens: one button per catalogue category, green when
// the category has a current element and red when not, and a line that names the missing
// categories. A click leads the catalogue application to the category's screen.
class DacConfigurationProgress : public Shared::Layout::LayoutElementWidget,
                                 public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacConfigurationProgress(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Layout::Orientation &orientation);
    ~DacConfigurationProgress() override;

    void retranslateUi() override;

private Q_SLOTS:
    void onMappedButtonReadyChanged(const QString &id, const bool &ready);

private:
    void updateInformationLabel();

    std::unique_ptr<Ui::DacConfigurationProgress> m_ui;
    std::shared_ptr<Utilities::NotificationWrapper> m_storageStatusWatcher;
};

} // namespace Catalog
