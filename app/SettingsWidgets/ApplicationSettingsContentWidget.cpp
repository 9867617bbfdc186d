#include "ApplicationSettingsContentWidget.h"

#include "GetApplications.h"
#include "ListAttributeChange.h"

#include <Utilities/ApplicationWidgets/ApplicationWidget.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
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

struct ApplicationSettingsContentWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *layoutSettingsPagesWidgets = nullptr;
    QVBoxLayout *layoutSettingsPagesButtons = nullptr;
    QVBoxLayout *verticalLayoutApplicationButtons = nullptr;
    QStackedWidget *settingsPages = nullptr;
    QWidget *pageEmpty = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationSettingsContentWidget"));
        widget->resize(564, 289);

        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        layoutSettingsPagesWidgets = new QHBoxLayout();
        layoutSettingsPagesWidgets->setObjectName(QStringLiteral("layoutSettingsPagesWidgets"));
        layoutSettingsPagesWidgets->setSpacing(6);
        layoutSettingsPagesWidgets->setContentsMargins(-1, 0, -1, -1);

        layoutSettingsPagesButtons = new QVBoxLayout();
        layoutSettingsPagesButtons->setObjectName(QStringLiteral("layoutSettingsPagesButtons"));
        layoutSettingsPagesButtons->setContentsMargins(0, 0, -1, -1);
        verticalLayoutApplicationButtons = new QVBoxLayout();
        verticalLayoutApplicationButtons->setObjectName(
            QStringLiteral("verticalLayoutApplicationButtons"));
        layoutSettingsPagesButtons->addLayout(verticalLayoutApplicationButtons);
        layoutSettingsPagesButtons->addItem(
            new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        layoutSettingsPagesWidgets->addLayout(layoutSettingsPagesButtons);

        settingsPages = new QStackedWidget(widget);
        settingsPages->setObjectName(QStringLiteral("settingsPages"));
        pageEmpty = new QWidget();
        pageEmpty->setObjectName(QStringLiteral("pageEmpty"));
        settingsPages->addWidget(pageEmpty);
        layoutSettingsPagesWidgets->addWidget(settingsPages);
        layoutSettingsPagesWidgets->setStretch(1, 1);
        verticalLayout->addLayout(layoutSettingsPagesWidgets);

        retranslateUi(widget);
        settingsPages->setCurrentIndex(0);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(
            QCoreApplication::translate("ApplicationSettingsContentWidget", "Form"));
    }
};

ApplicationSettingsContentWidget::ApplicationSettingsContentWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { retranslate(); })
    , FrameworkGuiContextUser()
    , m_buttonLayout(nullptr)
    , m_form(new Form)
{
    const auto listWatcher = [this](const char *kind) {
        return std::make_shared<Utilities::NotificationWrapper>(
            getAppConfig(),
            getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                             QLatin1String(kind)),
            true, false);
    };
    m_defaultListWatcher = listWatcher("default");
    m_backgroundListWatcher = listWatcher("background");
    m_form->setupUi(this);
    setApplicationButtonsLayout(m_form->verticalLayoutApplicationButtons);
    for (const auto &watcher : {m_defaultListWatcher, m_backgroundListWatcher}) {
        connect(watcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
                &ApplicationSettingsContentWidget::onApplicationNamesChanged);
        watcher->setActive(true);
    }
}

ApplicationSettingsContentWidget::~ApplicationSettingsContentWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationSettingsContentWidget::setApplicationButtonsLayout(QVBoxLayout *layout)
{
    if (layout) {
        m_buttonLayout = layout;
        m_form->layoutSettingsPagesWidgets->setSpacing(0);
    } else {
        m_buttonLayout = m_form->verticalLayoutApplicationButtons;
        m_form->layoutSettingsPagesWidgets->setSpacing(6);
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
                m_form->settingsPages->setCurrentWidget(widget);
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

    m_form->settingsPages->addWidget(settingsWidget);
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
    if (!m_form || !m_buttonLayout)
        return;
    m_form->retranslateUi(this);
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
