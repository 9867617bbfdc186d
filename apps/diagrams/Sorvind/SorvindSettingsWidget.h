#pragma once

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>

#include <memory>

namespace Ui {
class SorvindSettingsWidget;
}
namespace Utilities {
class NotificationWrapper;
}

// The diagram module's settings page: the folder into which diagram pictures and series data
// are exported. The folder's attribute is created with the default folder when missing and
// registered as a user preference, so that the main program keeps it between runs.
class SorvindSettingsWidget : public Utilities::ApplicationWidgets::ApplicationSettingsWidget
{
    Q_OBJECT

public:
    explicit SorvindSettingsWidget(const Shared::GuiContexts::ReaderInterface::ConstPtr &context);
    ~SorvindSettingsWidget() override;

    // Shows the folder, elided in the middle, with the whole path as tool tip; the reset button
    // only while it is not the default folder.
    void setExportFolderPath(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void on_btnSelectDataFolder_clicked();
    void on_btnResetToDefaultFolder_clicked();

private:
    void retranslateUi() override;
    void registerExportFolder();
    QString exportFolder();
    void writeExportFolder(const QString &folder);

    std::unique_ptr<Ui::SorvindSettingsWidget> m_ui;
    QString m_exportFolderPath;
    std::shared_ptr<Utilities::NotificationWrapper> m_exportFolderWatcher;
};
