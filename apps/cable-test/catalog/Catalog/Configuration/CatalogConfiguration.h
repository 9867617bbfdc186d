#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class CatalogConfiguration;
}

namespace Utilities {
class NotificationWrapper;
}

namespace Catalog::Configuration {

// The catalogue's settings page: the catalogue file in use, the simple or advanced catalogue
// mode, and the data folder of the measurements.
class CatalogConfiguration : public Shared::Layout::LayoutElementWidget,
                             public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    // Asks for an existing folder: (parent, caption, start folder) -> the folder, empty when
    // cancelled.
    using FolderDialog = std::function<QString(QWidget *, const QString &, const QString &)>;

    CatalogConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                         const Shared::Layout::Orientation &orientation);
    ~CatalogConfiguration() override;

    void retranslateUi() override;

    // Replaces the folder dialog (a null function restores the standard one); for tests that
    // answer it offscreen.
    static void SetFolderDialog(const FolderDialog &dialog);
    // The measurement folder the module starts with: "DAC Measurements" in the brand folder of
    // the public documents.
    static QString DefaultDataFolder();

private Q_SLOTS:
    void on_btnSelectDataFolder_clicked();
    void on_btnResetToDefaultFolder_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateCatalogPath(const QString &url);
    void updateDataFolder(const QString &folder);
    void setSimpleMode(bool simple);

    QString m_modePath;
    QString m_storagePath;
    QString m_dataFolderPath;
    std::shared_ptr<Utilities::NotificationWrapper> m_storageNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_modeNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_dataFolderNotification;
    std::unique_ptr<Ui::CatalogConfiguration> m_ui;
};

} // namespace Catalog::Configuration
