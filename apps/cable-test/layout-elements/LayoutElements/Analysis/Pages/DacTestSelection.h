#pragma once

#include "DacDataFolder.h"

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <QHash>
#include <QModelIndex>
#include <QPointer>

#include <memory>

class QListWidgetItem;

namespace Ui {
class DacTestSelection;
}

namespace Analysis {
class DacTestFileLoader;
} // namespace Analysis

namespace LayoutElements::Analysis::Widgets {
class DacTestInformationWidget;
}

namespace LayoutElements::Analysis {

class DacMeasurementsFileSystemModel;

// The start page of the analysis application: browses the folders, lists the tests of a
// measurement file, previews one and requests its analysis through "dac/analysis/request".
class DacTestSelection : public Shared::Layout::LayoutElementWidget,
                         public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    DacTestSelection(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                     const Shared::Layout::Orientation &orientation);
    ~DacTestSelection() override;

    // The lower-case hexadecimal SHA3-256 digest of the key's UTF-8 bytes.
    static QString RequestId(const QString &testKey);

protected Q_SLOTS:
    void initializeUi() override;

private Q_SLOTS:
    void on_lwTestsFoundInFile_itemClicked(QListWidgetItem *item);
    void on_btnStartAnalysis_clicked();
    void onIndexBuildingProgress(int progress);
    void onIndexBuildingFinished();
    void onLoadingProgress(int progress);
    void onLoadingFinished();
    void onFilesystemElementActivated(QModelIndex index);
    void on_buttonFolderUp_clicked();
    void on_buttonFolderDefault_clicked();
    void on_buttonFolderHome_clicked();
    void on_buttonFolderDesktop_clicked();

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onDataFolderChanged(const QString &folder);
    void openFolder(const QString &folder);
    QModelIndex folderIndex(const QString &folder) const;
    void updateCurrentPosition(const QModelIndex &index);
    void setNavigationEnabled(bool enabled);
    // The notes above the tests of the current file: left open, damaged.
    void showFileNotes();
    void fillTestList();
    void dropPreview();
    std::shared_ptr<::Analysis::DacTestFileLoader> currentLoader() const;

    std::unique_ptr<::Ui::DacTestSelection> ui;
    DacDataFolder dataFolder;
    std::unique_ptr<DacMeasurementsFileSystemModel> model;
    QHash<QString, std::shared_ptr<::Analysis::DacTestFileLoader>> loaders;
    QString currentFile;
    QPointer<Widgets::DacTestInformationWidget> previewWidget;
};

} // namespace LayoutElements::Analysis
