#pragma once

#include <QList>
#include <QWidget>

#include <memory>

namespace Bramlet::Notification::Interfaces {
class NotificationHandleInterface;
}

namespace Widgets {

namespace Ui {
class AttributeTestsWidget;
}

// Load tests of the configuration repository: creates and updates "demo.<n>" attributes and
// counts the update notifications that reach the examiners registered on them.
class AttributeTestsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AttributeTestsWidget(QWidget *parent = nullptr);
    ~AttributeTestsWidget() override;

private Q_SLOTS:
    void on_btnCreate_clicked();
    void on_btnUpdate_clicked();
    void on_btnReadCounter_clicked();

private:
    // Sets the counter to 0 and reads the count; false (and the status says so) for no number.
    bool startRun(int &count);

    std::unique_ptr<Ui::AttributeTestsWidget> m_ui;
    // The examiners of the last Create run; they count until the next Create.
    QList<std::shared_ptr<Bramlet::Notification::Interfaces::NotificationHandleInterface>>
        m_examiners;
};

} // namespace Widgets
