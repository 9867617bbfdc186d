#include "ApplicationSettingsContentWidget.h"

#include "ui_ApplicationSettingsContentWidget.h"

#include "ApplicationPaths.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/NotificationWrapper.h>

#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

namespace SettingsWidgets {

namespace {

const char *const ApplicationSettingsContentButtonProperty = "application_settings_button";
const char *const ApplicationSettingsContentWidgetProperty = "application_settings_widget";
const char *const ApplicationSettingsContentIdProperty = "application_id";

using ApplicationSettingsContentWidgetPtr =
    QPointer<Utilities::ApplicationWidgets::ApplicationWidget>;

bool IsApplicationSettingsContentButton(const QPushButton *button)
{
    return button->property(ApplicationSettingsContentButtonProperty).isValid();
}

} // namespace

ApplicationSettingsContentWidget::ApplicationSettingsContentWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , FrameworkGuiContextUser()
    , m_buttonLayout(nullptr)
    , m_ui(new Ui::ApplicationSettingsContentWidget())
{
    const auto listWatcher = [this](const QString &kind) {
        return std::make_shared<Utilities::NotificationWrapper>(
            getAppConfig(), ApplicationListPath(*this, kind), true, false);
    };
    m_defaultListWatcher = listWatcher(DefaultApplicationList());
    m_backgroundListWatcher = listWatcher(BackgroundApplicationList());
    m_ui->setupUi(this);
    setApplicationButtonsLayout(m_ui->verticalLayoutApplicationButtons);
    for (const auto &watcher : {m_defaultListWatcher, m_backgroundListWatcher}) {
        connect(watcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
                &ApplicationSettingsContentWidget::onApplicationNamesChanged);
        watcher->setActive(true);
    }
}

ApplicationSettingsContentWidget::~ApplicationSettingsContentWidget()
{
    delete m_ui;
    m_ui = nullptr;
}

void ApplicationSettingsContentWidget::setApplicationButtonsLayout(QVBoxLayout *layout)
{
    if (layout) {
        m_buttonLayout = layout;
        m_ui->layoutSettingsPagesWidgets->setSpacing(0);
    } else {
        m_buttonLayout = m_ui->verticalLayoutApplicationButtons;
        m_ui->layoutSettingsPagesWidgets->setSpacing(6);
    }
}

void ApplicationSettingsContentWidget::onApplicationNamesChanged(const QString &,
                                                                 const QVariant &newValue,
                                                                 const QVariant &oldValue)
{
    const ListAttributeChange change = CompareListAttributeValues(newValue, oldValue);

    QWidget *buttonParent = m_buttonLayout->parentWidget();
    if (!buttonParent)
        return;
    for (const QString &identification : change.added) {
        if (!identification.isEmpty() && !buttonParent->findChild<QPushButton *>(identification))
            addApplicationSettingsButton(identification);
    }
    QSet<QPushButton *> removedButtons;
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        auto *button = buttonParent->findChild<QPushButton *>(identification);
        if (button && IsApplicationSettingsContentButton(button)) {
            button->setChecked(false);
            button->deleteLater();
            removedButtons.insert(button);
        }
    }

    // Buttons whose deletion is pending do not count, so removing the last one reports false.
    const auto buttons = buttonParent->findChildren<QPushButton *>();
    const auto count = std::count_if(buttons.cbegin(), buttons.cend(), [&](QPushButton *button) {
        return IsApplicationSettingsContentButton(button) && !removedButtons.contains(button);
    });
    sortApplicationSettingsButtons();
    Q_EMIT pagesAvailable(count > 0);
}

void ApplicationSettingsContentWidget::onApplicationSettingsButtonclicked()
{
    QWidget *buttonParent = m_buttonLayout->parentWidget();
    if (!buttonParent)
        return;
    const auto buttons = buttonParent->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button == sender() && IsApplicationSettingsContentButton(button)) {
            const auto widget = button->property(ApplicationSettingsContentWidgetProperty)
                                    .value<ApplicationSettingsContentWidgetPtr>();
            if (widget)
                m_ui->settingsPages->setCurrentWidget(widget);
            break;
        }
    }
    for (QPushButton *button : buttons) {
        if (IsApplicationSettingsContentButton(button))
            button->setChecked(button == sender());
    }
}

void ApplicationSettingsContentWidget::addApplicationSettingsButton(const QString &identification)
{
    const auto application = GetApplicationByIdentification(identification, *this, getAppConfig());
    if (!application)
        return;
    const ApplicationSettingsContentWidgetPtr settingsWidget =
        application->getWidgetByType(Utilities::ApplicationWidgetType::Settings);
    if (!settingsWidget)
        return;
    QWidget *buttonParent = m_buttonLayout->parentWidget();
    if (!buttonParent)
        return;

    auto *button = new QPushButton(buttonParent);
    button->setObjectName(identification);
    button->setFlat(true);
    button->setCheckable(true);
    button->setIcon(application->getApplicationIcon());
    button->setIconSize(QSize(24, 24));
    button->setText(application->getApplicationName());
    button->setProperty(ApplicationSettingsContentIdProperty, identification);
    button->setProperty(ApplicationSettingsContentButtonProperty, true);
    button->setProperty(ApplicationSettingsContentWidgetProperty,
                        QVariant::fromValue(settingsWidget));
    connect(button, &QPushButton::clicked, this,
            &ApplicationSettingsContentWidget::onApplicationSettingsButtonclicked);

    m_ui->settingsPages->addWidget(settingsWidget);
    m_buttonLayout->addWidget(button);
}

void ApplicationSettingsContentWidget::sortApplicationSettingsButtons()
{
    using Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr;
    QList<QPair<QWidget *, ApplicationPluginInterfacePtr>> buttons;
    for (int index = 0; index < m_buttonLayout->count(); ++index) {
        QWidget *widget = m_buttonLayout->itemAt(index)->widget();
        if (!widget)
            continue;
        const auto application = GetApplicationByIdentification(
            widget->property(ApplicationSettingsContentIdProperty).toString(), *this,
            getAppConfig());
        if (application)
            buttons.append({widget, application});
    }
    std::sort(buttons.begin(), buttons.end(), [](const auto &left, const auto &right) {
        return left.second->getApplicationOrder() < right.second->getApplicationOrder();
    });
    for (const auto &button : buttons) {
        m_buttonLayout->removeWidget(button.first);
        m_buttonLayout->addWidget(button.first);
    }
}

void ApplicationSettingsContentWidget::retranslate()
{
    if (!m_ui || !m_buttonLayout)
        return;
    m_ui->retranslateUi(this);
    QWidget *buttonParent = m_buttonLayout->parentWidget();
    if (!buttonParent)
        return;
    for (QPushButton *button : buttonParent->findChildren<QPushButton *>()) {
        if (!IsApplicationSettingsContentButton(button))
            continue;
        const auto application = GetApplicationByIdentification(
            button->property(ApplicationSettingsContentIdProperty).toString(), *this,
            getAppConfig());
        if (application)
            button->setText(application->getApplicationName());
    }
}

} // namespace SettingsWidgets
