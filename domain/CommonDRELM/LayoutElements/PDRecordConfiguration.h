#pragma once

#include <Shared/Layout/LayoutElementWidget.h>

#include <Utilities/GuiContextVisitor.h>

#include <memory>

class QAbstractButton;
class QLineEdit;

namespace Ui {
class PDRecordConfiguration;
}

namespace Utilities {
class BindingNotificationWrapper;
class NotificationWrapper;
} // namespace Utilities

namespace CommonDRELM::LayoutElements {

// The settings of PD recordings below <modules>/pd/settings: the data folder, the file-name
// template (the default one or a custom one built from placeholders) and whether a recording
// starts with the measurement and asks for a limit and a comment. Every value lives in the
// settings and is shown from them.
class PDRecordConfiguration : public Shared::Layout::LayoutElementWidget,
                              public Utilities::GuiContextVisitor
{
    Q_OBJECT

public:
    PDRecordConfiguration(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                          const Shared::Layout::Orientation &orientation);
    ~PDRecordConfiguration() override;

    // "PD Measurements" in the suite's public documents folder, which is made when missing.
    static QString DefaultDataFolder();

protected Q_SLOTS:
    void initializeUi() override;

protected:
    void retranslateUi() override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void on_btnTemplateType_clicked();
    void on_btnTemplateSerial_clicked();
    void on_btnTemplateDate_clicked();
    void on_btnTemplateTime_clicked();
    void on_btnTemplateUser_clicked();
    void on_cbCustomFileNameTemplate_clicked();
    void on_edtFileNameTemplate_textChanged(const QString &);
    void on_btnSelectDataFolder_clicked();
    void on_btnResetToDefaultFolder_clicked();

private:
    void onFileNameTemplateChanged(const QString &defaultTemplate, const QString &value);
    void toggleTemplatePlaceholder(QLineEdit *edit, QAbstractButton *button,
                                   const QString &placeholder);
    void showDataFolder(const QString &path);
    // Checks each placeholder button exactly when the template edit holds its placeholder.
    void checkPlaceholderButtons();
    QString settingPath(const QString &name) const;
    QString readSetting(const QString &name) const;

    std::unique_ptr<Ui::PDRecordConfiguration> m_form;
    std::shared_ptr<Utilities::BindingNotificationWrapper> m_bindings;
    QString m_dataFolderPath;
    std::shared_ptr<Utilities::NotificationWrapper> m_dataFolderWatcher;
};

} // namespace CommonDRELM::LayoutElements
