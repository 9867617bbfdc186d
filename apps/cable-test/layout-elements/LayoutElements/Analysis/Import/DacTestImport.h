#pragma once

#include "LayoutElements/Analysis/Pages/DacDataFolder.h"
#include "LayoutElements/Analysis/Pages/DacMeasurementsFileSystemModel.h"

#include <Analysis/Import/LegacyFolderImport.h>

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QJsonDocument>
#include <QModelIndex>

#include <memory>

namespace Ui {
class DacTestImport;
}

namespace Utilities {
class NotificationWrapper;
}

namespace LayoutElements::Analysis {

// The folder view's model: entries show their full path as tool tip.
class DacImportFileSystemModel : public DacMeasurementsFileSystemModel
{
    Q_OBJECT

public:
    using DacMeasurementsFileSystemModel::DacMeasurementsFileSystemModel;
};

// The import page of the analysis application: finds legacy measurement folders below the
// browsed folder, imports the selected one into a new measurement file in the data folder and
// follows the shot import's progress.
class DacTestImport : public Shared::Layout::LayoutElementWidget,
                      public Utilities::GuiContextVisitor
{
    Q_OBJECT
    Q_PROPERTY(int storageTimeoutMs MEMBER storageTimeoutMs)

public:
    DacTestImport(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                  const Shared::Layout::Orientation &orientation);
    ~DacTestImport() override;

    // How long the new file's storage may stay loading before the import fails; tests shorten
    // it.
    int storageTimeoutMs = ::Analysis::Import::cImportStorageTimeoutMs;

protected Q_SLOTS:
    void initializeUi() override;

private Q_SLOTS:
    void onProgressValueChanged(QJsonDocument progress);
    void onFilesystemElementActivated(QModelIndex index);
    void on_buttonFolderUp_clicked();
    void on_buttonFolderDefault_clicked();
    void on_btnImportSelected_clicked();
    void on_lstFoundMeasurements_itemSelectionChanged();

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onDataFolderChanged(const QString &folder);
    void updateButtons();
    void leaveImport();
    // Shows the outcome of the import of the source and asks for its shots.
    void finishImport(const QString &sourcePath,
                      const ::Analysis::Import::LegacyImportResult &result);
    void showResultFile();

    std::unique_ptr<::Ui::DacTestImport> ui;
    DacDataFolder dataFolder;
    std::unique_ptr<DacImportFileSystemModel> model;
    std::shared_ptr<Utilities::NotificationWrapper> progressWrapper;
    QString loadPath;
    bool importRunning = false;
};

} // namespace LayoutElements::Analysis
