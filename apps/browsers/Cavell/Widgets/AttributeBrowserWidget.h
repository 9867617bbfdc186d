#pragma once

#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
template<typename Result> class BusyTask;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Bramlet::Core {
class CoreLocalizationInterface;
}
namespace Utilities::ModelViews {
class AttributeTreeViewModel;
class AttributeTreeViewModelUtils;
namespace Widgets {
class AttributeTreeModelInputDialogs;
} // namespace Widgets
} // namespace Utilities::ModelViews

namespace Widgets {

namespace Ui {
class AttributeBrowserWidget;
}

// The attributes page: the attributes matching a search path as a tree with live values,
// hierarchy-level filters, details of an attribute or backend, in-place editors, the context
// menu of subtree actions and the attribute monitor.
class AttributeBrowserWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AttributeBrowserWidget(QWidget *parent = nullptr);
    ~AttributeBrowserWidget() override;

protected Q_SLOTS:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void onIndexExpanded(const QModelIndex &index);
    void onIndexCollapsed(const QModelIndex &index);
    void onBtnReadAttributeClicked();
    void onTreeItemClicked(const QModelIndex &index);
    void onBtnExportClicked();
    void onBtnImportClicked();
    void onBtnAddValidationClicked();
    void onBtnExpandAllClicked();
    void onBtnCollapseAllClicked();
    void on_edtSearchPath_textChanged(const QString &text);
    void onCustomContextMenu(const QPoint &point);
    void fillFilterComboBox();
    void on_cbFilter1_currentIndexChanged(int index);
    void on_cbFilter2_currentIndexChanged(int index);
    void on_cbFilter3_currentIndexChanged(int index);
    void on_cbFilter4_currentIndexChanged(int index);
    void applyCustomFilter();
    void on_newBackendClicked();
    void onBtnNewAttributeClicked();
    void onBtnRenameAttributeClicked();
    void onBtnDeleteAttributeClicked();
    void onBtnCopyAttributeClicked();
    void onBtnPasteAttributeClicked();
    void on_saveBackendClicked();
    void onBtnDeleteBackendClicked();
    void updateBackendPathList();
    bool isSelectedIndexIsBackendRoot(const QModelIndex &index);
    void onAttributeUpdateSelected();
    void editAttributeBasedOnDataType(const QModelIndex &selectedIndex,
                                      const QString &attributeFullPath, QVariant &attributeValue);
    void showListView(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showLineEdit(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showCheckBox(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showDateTimeEdit(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                          QVariant &attributeValue);
    void textEditingFinished();
    void refreshAttributesList(const QString &attributeSearchPath);
    void showAttributeDetails(const QModelIndex &index);
    void showBackendDetails(const QModelIndex &index);
    void expandIndexes(const QModelIndex &start, const QStringList &lstExpandedModelPath);
    void expandChildren(const QModelIndex &index);
    void collapseChildren(const QModelIndex &index);
    void expandIndexBasedOnComboText(QString &strText);

private:
    QString pathOf(const QModelIndex &index) const;
    void rememberExpanded(const QModelIndex &index);
    // Refills the filter below the one at position level (1 to 3) from the list.
    void fillLowerFilter(int level, const QStringList &names, const QString &storedText);

    std::unique_ptr<Ui::AttributeBrowserWidget> m_ui;
    std::array<QComboBox *, 4> m_filters = {};
    std::shared_ptr<Bramlet::Core::CoreLocalizationInterface> m_localizationInterface;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    Utilities::ModelViews::AttributeTreeViewModel *m_treeModel = nullptr;
    std::shared_ptr<Utilities::ModelViews::AttributeTreeViewModelUtils> m_treeModelUtils;
    QPointer<Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs> m_inputDialogs;
    QPointer<QWidget> m_activeEditor;
    QStringList m_lstLevel1Names;
    QMap<int, QStringList> m_mapLevel2Names;
    QMap<int, QMap<int, QStringList>> m_mapLevel3Names;
    QMap<int, QMap<int, QMap<int, QStringList>>> m_mapLevel4Names;
    bool m_filter1Updating = false;
    bool m_filter2Updating = false;
    bool m_filter3Updating = false;
    bool m_filtersReady = false;
    bool m_copyPending = false;
    QString m_strSearchPath;
    // The attribute whose details the pane shows; empty when it shows none or a backend.
    QString m_detailsPath;
    // The texts of the four filters when a filter was last applied.
    QString m_strFilter1Text;
    QString m_strFilter2Text;
    QString m_strFilter3Text;
    QString m_strFilter4Text;
    QStringList m_lstBackendRootNames;
    QStringList m_lstBackendRootPaths;
    QStringList m_lstBackendNames;
    // The copied subtree by path and name: a model index would not survive the next read.
    QString m_copySourcePath;
    QString m_copySourceName;
    QPersistentModelIndex m_currentIndex;
    QStringList m_lstExpandedPaths;
    // Saving a backend runs on the thread pool behind the busy indicator, one at a time.
    std::unique_ptr<BusyTask<bool>> m_backendSaving;
};

} // namespace Widgets
