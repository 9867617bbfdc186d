#pragma once

#include <QPointer>
#include <QTableView>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Utilities::ModelViews {
class AdvancedAttributeModel;
class AttributeTreeViewModelUtils;
namespace Widgets {
class AttributeTreeModelInputDialogs;
}
} // namespace Utilities::ModelViews
namespace Widgets {
class ListWidget;
}

// The attribute monitor: chosen attributes with their live values, edited in place, saved and
// loaded as a project file (".dap": the full paths, one per line, no final line feed).
class AppConfigDataAccessWidget : public QTableView
{
    Q_OBJECT

public:
    explicit AppConfigDataAccessWidget(QWidget *parent);
    ~AppConfigDataAccessWidget() override;

private Q_SLOTS:
    void onCustomContextMenu(const QPoint &point);
    void onAttributeUpdateSelected();
    void onSaveSelected();
    void onSaveAsSelected();
    void onLoadSelected();
    void onAttributeDeleteSelected();
    void mouseDoubleClickEvent(QMouseEvent *mouseEvent) override;
    void keyPressEvent(QKeyEvent *event) override;
    void editAttributeBasedOnDataType(const QModelIndex &selectedIndex,
                                      const QString &attributeFullPath, QVariant &attributeValue);
    bool getAttributePathAndValue(const QModelIndex &selectedIndex, QString &attributeFullPath,
                                  QVariant &attributeValue);
    void showListView(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showLineEdit(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showCheckBox(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                      QVariant &attributeValue);
    void showDateTimeEdit(const QModelIndex &selectedIndex, const QString &attributeFullPath,
                          QVariant &attributeValue);
    void textEditingFinished();

private:
    void writeProjectFile(const QString &fileName);

    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    std::shared_ptr<Utilities::ModelViews::AdvancedAttributeModel> m_model;
    QPointer<Utilities::ModelViews::Widgets::AttributeTreeModelInputDialogs> m_dialogs;
    std::shared_ptr<Utilities::ModelViews::AttributeTreeViewModelUtils> m_utilities;
    QPointer<Widgets::ListWidget> m_openListEditor;
    QString m_projectFile;
};
