#pragma once

#include <QDialog>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Widgets {

namespace Ui {
class ListWidget;
}

// Editor of a string-list attribute, a window of its own: one row per element, "+" and "-"
// add and remove the last row, Write writes the rows and closes.
class ListWidget : public QDialog
{
    Q_OBJECT

public:
    ListWidget(QWidget *parent, const QString &attributeFullPath, const QVariant &attributeValue);
    ~ListWidget() override;

protected:
    void focusOutEvent(QFocusEvent *event) override;

private Q_SLOTS:
    void on_btnCancel_clicked();
    void on_btnWrite_clicked();
    void on_btnPlus_clicked();
    void on_btnMinus_clicked();

private:
    void fillTable();
    void appendRow(const QString &text);
    bool collectListValue(QVariant &value);

    std::unique_ptr<Ui::ListWidget> m_ui;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QString m_path;
    QVariant m_value;
    qint32 m_rows = 0;
};

} // namespace Widgets
