#include "ApplicationSettingsWidget.h"

#include "AdvancedSettingsPassword.h"
#include "PasswordInputWidget.h"
#include "SettingsWidgets/ApplicationSettingsContentWidget.h"
#include "SettingsWidgets/CommonSettingsWidget.h"
#include "SettingsWidgets/DefaultApplicationsWidget.h"
#include "SettingsWidgets/ServiceApplicationsWidget.h"

#include <Shared/Widgets/FloatingInputWidget.h>

#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/AccessMode.h>
#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationSettingsWidgetInitResources()
{
    Q_INIT_RESOURCE(Settings);
}

namespace ApplicationWidgets {

namespace {

QPushButton *ApplicationSettingsWidgetPageButton(QWidget *widget, const char *name,
                                                 const char *icon)
{
    auto *button = new QPushButton(widget);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(175, 28);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    button->setChecked(false);
    button->setDefault(false);
    button->setFlat(true);
    button->setProperty("settingsButton", true);
    return button;
}

} // namespace

struct ApplicationSettingsWidget::Form
{
    QVBoxLayout *layoutApplicationSettingsWidget = nullptr;
    QLabel *labelSettings = nullptr;
    QHBoxLayout *layoutSettingsPagesWidgets = nullptr;
    QVBoxLayout *layoutSettingsPagesButtons = nullptr;
    QPushButton *btnCommonSettings = nullptr;
    QPushButton *btnDefaultApplications = nullptr;
    QPushButton *btnApplicationSettings = nullptr;
    QWidget *widgetApplicationSettingsButtons = nullptr;
    QVBoxLayout *verticalLayoutSettingsWidgetButtons = nullptr;
    QPushButton *btnServiceApplications = nullptr;
    QPushButton *btnAdvancedSettings = nullptr;
    QStackedWidget *settingsPages = nullptr;
    SettingsWidgets::CommonSettingsWidget *pageCommonSettings = nullptr;
    SettingsWidgets::ApplicationSettingsContentWidget *pageApplicationSettings = nullptr;
    SettingsWidgets::DefaultApplicationsWidget *pageDefaultApplications = nullptr;
    SettingsWidgets::ServiceApplicationsWidget *pageServiceApplications = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationSettingsWidget"));
        widget->resize(856, 635);

        layoutApplicationSettingsWidget = new QVBoxLayout(widget);
        layoutApplicationSettingsWidget->setObjectName(
            QStringLiteral("layoutApplicationSettingsWidget"));
        layoutApplicationSettingsWidget->setContentsMargins(0, 0, 0, 0);

        labelSettings = new QLabel(widget);
        labelSettings->setObjectName(QStringLiteral("labelSettings"));
        QFont font;
        font.setPointSize(20);
        font.setBold(true);
        font.setWeight(75);
        labelSettings->setFont(font);
        labelSettings->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        layoutApplicationSettingsWidget->addWidget(labelSettings);

        layoutSettingsPagesWidgets = new QHBoxLayout();
        layoutSettingsPagesWidgets->setObjectName(QStringLiteral("layoutSettingsPagesWidgets"));
        layoutSettingsPagesWidgets->setSpacing(6);
        layoutSettingsPagesWidgets->setContentsMargins(-1, 0, -1, -1);

        layoutSettingsPagesButtons = new QVBoxLayout();
        layoutSettingsPagesButtons->setObjectName(QStringLiteral("layoutSettingsPagesButtons"));
        layoutSettingsPagesButtons->setContentsMargins(0, 0, -1, -1);
        btnCommonSettings = ApplicationSettingsWidgetPageButton(
            widget, "btnCommonSettings", ":/FrameworkGui/Icons/common_settings.png");
        layoutSettingsPagesButtons->addWidget(btnCommonSettings);
        btnDefaultApplications = ApplicationSettingsWidgetPageButton(
            widget, "btnDefaultApplications", ":/FrameworkGui/Icons/default_applications.png");
        layoutSettingsPagesButtons->addWidget(btnDefaultApplications);
        btnApplicationSettings = ApplicationSettingsWidgetPageButton(
            widget, "btnApplicationSettings", ":/FrameworkGui/Icons/application_settings.png");
        layoutSettingsPagesButtons->addWidget(btnApplicationSettings);
        widgetApplicationSettingsButtons = new QWidget(widget);
        widgetApplicationSettingsButtons->setObjectName(
            QStringLiteral("widgetApplicationSettingsButtons"));
        verticalLayoutSettingsWidgetButtons = new QVBoxLayout(widgetApplicationSettingsButtons);
        verticalLayoutSettingsWidgetButtons->setObjectName(
            QStringLiteral("verticalLayoutSettingsWidgetButtons"));
        layoutSettingsPagesButtons->addWidget(widgetApplicationSettingsButtons);
        btnServiceApplications = ApplicationSettingsWidgetPageButton(
            widget, "btnServiceApplications", ":/FrameworkGui/Icons/service_applications.png");
        layoutSettingsPagesButtons->addWidget(btnServiceApplications);
        layoutSettingsPagesButtons->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        btnAdvancedSettings = new QPushButton(widget);
        btnAdvancedSettings->setObjectName(QStringLiteral("btnAdvancedSettings"));
        btnAdvancedSettings->setMinimumSize(175, 0);
        btnAdvancedSettings->setIcon(QIcon(QStringLiteral(":/FrameworkGui/Icons/lock_open.png")));
        btnAdvancedSettings->setIconSize(QSize(16, 16));
        btnAdvancedSettings->setCheckable(true);
        btnAdvancedSettings->setFlat(false);
        layoutSettingsPagesButtons->addWidget(btnAdvancedSettings);
        layoutSettingsPagesWidgets->addLayout(layoutSettingsPagesButtons);

        settingsPages = new QStackedWidget(widget);
        settingsPages->setObjectName(QStringLiteral("settingsPages"));
        settingsPages->setProperty("withBorder", true);
        pageCommonSettings = new SettingsWidgets::CommonSettingsWidget(nullptr);
        pageCommonSettings->setObjectName(QStringLiteral("pageCommonSettings"));
        settingsPages->addWidget(pageCommonSettings);
        pageApplicationSettings = new SettingsWidgets::ApplicationSettingsContentWidget(nullptr);
        pageApplicationSettings->setObjectName(QStringLiteral("pageApplicationSettings"));
        settingsPages->addWidget(pageApplicationSettings);
        pageDefaultApplications = new SettingsWidgets::DefaultApplicationsWidget(nullptr);
        pageDefaultApplications->setObjectName(QStringLiteral("pageDefaultApplications"));
        settingsPages->addWidget(pageDefaultApplications);
        pageServiceApplications = new SettingsWidgets::ServiceApplicationsWidget(nullptr);
        pageServiceApplications->setObjectName(QStringLiteral("pageServiceApplications"));
        settingsPages->addWidget(pageServiceApplications);
        layoutSettingsPagesWidgets->addWidget(settingsPages);
        layoutSettingsPagesWidgets->setStretch(1, 1);

        layoutApplicationSettingsWidget->addLayout(layoutSettingsPagesWidgets);
        layoutApplicationSettingsWidget->setStretch(1, 1);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("ApplicationSettingsWidget", text);
        };
        widget->setWindowTitle(tr("Form"));
        labelSettings->setText(tr("Settings"));
        btnCommonSettings->setText(tr("Common"));
        btnDefaultApplications->setText(tr("Applications"));
        btnApplicationSettings->setText(tr("Application Settings"));
        btnServiceApplications->setText(tr("Service"));
        btnAdvancedSettings->setProperty("subStyle", tr("flatStyle"));
        btnAdvancedSettings->setText(tr("Advanced Settings"));
    }
};

ApplicationSettingsWidget::ApplicationSettingsWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_form)
                                 m_form->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    ApplicationSettingsWidgetInitResources();
    m_passwordWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository,
        getAttributePath(Shared::GuiContexts::Settings,
                         QStringLiteral("advanced_settings_password")),
        true, false);
    m_form->setupUi(this);
    m_form->pageApplicationSettings->setApplicationButtonsLayout(
        m_form->verticalLayoutSettingsWidgetButtons);

    connect(m_form->btnApplicationSettings, &QPushButton::toggled,
            m_form->widgetApplicationSettingsButtons, &QWidget::setVisible);
    m_form->widgetApplicationSettingsButtons->setVisible(
        m_form->btnApplicationSettings->isChecked());
    connect(m_form->pageApplicationSettings,
            &SettingsWidgets::ApplicationSettingsContentWidget::pagesAvailable,
            m_form->btnApplicationSettings, &QWidget::setVisible);
    m_form->btnApplicationSettings->hide();

    connect(m_passwordWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ApplicationSettingsWidget::onAdvancedSettingsPasswordProvided);
    m_passwordWatcher->setActive(true);

    showPage(m_form->pageCommonSettings, m_form->btnCommonSettings);
    m_form->btnServiceApplications->hide();
}

ApplicationSettingsWidget::~ApplicationSettingsWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationSettingsWidget::onAdvancedSettingsPasswordProvided(const QString &,
                                                                   const QVariant &newValue,
                                                                   const QVariant &)
{
    const bool accepted = CheckAdvancedSettingsPassword(QVariant(newValue.toByteArray()));
    if (!accepted && m_form->btnAdvancedSettings->isChecked())
        m_form->btnAdvancedSettings->setChecked(false);
    m_form->btnServiceApplications->setVisible(accepted);
    if (accepted)
        showPage(m_form->pageServiceApplications, m_form->btnServiceApplications);
    else
        showPage(m_form->pageCommonSettings, m_form->btnCommonSettings);
}

void ApplicationSettingsWidget::on_btnAdvancedSettings_clicked()
{
    if (!m_form->btnAdvancedSettings->isChecked()) {
        writePasswordDigest(QString());
        return;
    }
    auto *passwordWidget =
        new PasswordInputWidget(GetAdvancedSettingsPasswordPrefix(), QCryptographicHash::Sha512);
    connect(passwordWidget, &PasswordInputWidget::passwordEntered, this,
            &ApplicationSettingsWidget::writePasswordDigest);
    new Shared::Widgets::FloatingInputWidget(m_form->btnAdvancedSettings, passwordWidget,
                                             Shared::Widgets::FloatingInputWidget::PlaceAbove,
                                             Shared::Widgets::FloatingInputWidget::RelativeToWidget,
                                             Shared::Widgets::FloatingInputWidget::AlignToCenter, 9,
                                             Qt::Popup | Qt::BypassWindowManagerHint |
                                                 Qt::FramelessWindowHint,
                                             Qt::WindowModal, QMargins(0, 0, 0, 0));
}

void ApplicationSettingsWidget::on_btnCommonSettings_clicked()
{
    showPage(m_form->pageCommonSettings, sender());
}

void ApplicationSettingsWidget::on_btnDefaultApplications_clicked()
{
    showPage(m_form->pageDefaultApplications, sender());
}

void ApplicationSettingsWidget::on_btnServiceApplications_clicked()
{
    showPage(m_form->pageServiceApplications, sender());
}

void ApplicationSettingsWidget::on_btnApplicationSettings_clicked()
{
    showPage(m_form->pageApplicationSettings, sender());
}

void ApplicationSettingsWidget::showPage(QWidget *page, const QObject *button)
{
    m_form->settingsPages->setCurrentIndex(m_form->settingsPages->indexOf(page));
    for (QPushButton *settingsButton : findChildren<QPushButton *>()) {
        if (settingsButton->dynamicPropertyNames().contains(QByteArrayLiteral("settingsButton")))
            settingsButton->setChecked(settingsButton == button);
    }
}

void ApplicationSettingsWidget::writePasswordDigest(const QString &digest)
{
    const QString path = getAttributePath(Shared::GuiContexts::Settings,
                                          QStringLiteral("advanced_settings_password"));
    const auto manipulation = m_repository->getAttributesManipulationInterface();
    // Nothing else creates the entry; the first digest does.
    if (!m_repository->getAttributesQueryInterface()->getAttribute(path)) {
        manipulation->createAttribute(path, digest, Bramlet::Notification::AnyCreatePoint,
                                      Bramlet::AppConfig::ReadWriteAccess);
        return;
    }
    manipulation->writeAttributeValue(path, digest, Bramlet::Notification::AnyUpdatePoint);
}

} // namespace ApplicationWidgets
