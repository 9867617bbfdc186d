#pragma once

#include <CommonDRELM/Devices/PdDeviceChannelContextVisitor.h>
#include <Shared/Layout/LayoutElementWidget.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;

namespace Ui {
class PDDeviceScalarValues;
}

namespace Bramlet::AppData::Interfaces {
class DataEntryInterface;
}

namespace Utilities {
class NotificationWrapper;
namespace Widgets {
class NumericLabel;
}
} // namespace Utilities

namespace CommonDRELM::LayoutElements {

// The latest charge (Qiec or Qmax), voltage (r.m.s. or peak) and frequency of one PD channel as
// large numbers. While the channel's evaluation is enabled it polls the result entries; a value
// not renewed for 2 s turns grey. Which charge and voltage are shown is kept per channel in the
// configuration and chosen through the "Displayed Value" menus.
class PDDeviceScalarValues : public Shared::Layout::LayoutElementWidget,
                             public CommonDRELM::Devices::PdDeviceChannelEvaluationContextVisitor
{
    Q_OBJECT

public:
    PDDeviceScalarValues(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                         const Shared::Layout::Orientation &orientation);
    ~PDDeviceScalarValues() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void initializeUi() override;
    void retranslateUi() override;

private Q_SLOTS:
    void onRefreshDataValues();
    void onQSignalLabelMenuActionTriggered(QAction *action);
    void onVoltageLabelMenuActionTriggered(QAction *action);

private:
    // The stages of the construction: the channel's attributes watched, the displays set up,
    // the scalar values listed and the channel's switch followed, the menus, the displayed types
    // followed.
    void watchChannelAttributes();
    void setUpDisplays();
    void listScalarValues();
    void setUpMenus();
    void followDisplayedTypes();
    using EntryPtr = std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>;
    // The number and unit of a property of an element's parsed value; false when there is none.
    using ValueReader = std::function<bool(const QVariant &parsed, const QString &property,
                                           double &number, QString &unit)>;
    // One shown value: where it is stored and where it is shown.
    struct ScalarValue
    {
        QString classification;
        QString name;
        QString property;
        ValueReader reader;
        Utilities::Widgets::NumericLabel *display;
        EntryPtr entry;
    };
    struct MenuBinding
    {
        QPointer<QWidget> page;
        QPointer<QMenu> menu;
        QPointer<Utilities::Widgets::NumericLabel> display;
    };

    void refreshQiec();
    void refreshQmax();
    void refreshVoltage();
    void refreshPeakVoltage();
    void refreshFrequency();
    void refreshValue(ScalarValue &value);
    // The entry's latest element and value as one text, shown when it is not the last shown
    // one; last when there is no readable element.
    QString readAndShow(const ScalarValue &value, const QString &last);
    void refreshMenuText();
    void setupEventFilter();
    void showSignalValueByType(const QString &type);
    void showVoltageValueByType(const QString &type);
    void synchronisationSourceChanged(const QString &text);
    void evaluationEnableChanged(const bool &enabled);
    // Show the page and check the action of the choice; the name of the type shown.
    QString showSignalPage(const bool &qmax);
    QString showVoltagePage(const bool &peak);
    void writeDisplayedType(const QString &path, const QString &type);
    void createTypeAttribute(const QString &path, const QString &type);
    QMap<QString, QVariant> converterOptions(const QString &converter) const;

    Devices::PdDeviceChannelContextVisitor m_channel;
    std::unique_ptr<Ui::PDDeviceScalarValues> m_form;
    QTimer m_refreshTimer;
    QString m_entryName;
    QMenu *m_signalMenu;
    QMenu *m_voltageMenu;
    QActionGroup *m_signalGroup;
    QActionGroup *m_voltageGroup;
    QAction *m_qiecAction;
    QAction *m_qmaxAction;
    QAction *m_voltageAction;
    QAction *m_voltagePeakAction;
    QList<ScalarValue> m_values;
    QHash<QString, QString> m_shownElements;
    QHash<QString, std::shared_ptr<QTimer>> m_staleTimers;
    QString m_enabledPath;
    QString m_synchronisationPath;
    QString m_signalTypePath;
    QString m_voltageTypePath;
    std::shared_ptr<Utilities::NotificationWrapper> m_enabledNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_synchronisationNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_signalTypeNotification;
    std::shared_ptr<Utilities::NotificationWrapper> m_voltageTypeNotification;
    QList<MenuBinding> m_menuBindings;
};

} // namespace CommonDRELM::LayoutElements
