#include "DefaultApplicationsWidget.h"

#include "GetApplicationVersionSummary.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"
#include "SettingsWidgets/LabeledIconWidget.h"

#include <Utilities/AttributeLists.h>
#include <Utilities/CheckBoxToAttributeMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void DefaultApplicationsWidgetInitResources()
{
    Q_INIT_RESOURCE(Control);
}

namespace {


} // namespace

namespace SettingsWidgets {

struct DefaultApplicationsWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayoutApplication = nullptr;
    QLabel *lblCaption = nullptr;
    QVBoxLayout *layoutCheckboxes = nullptr;
    QHBoxLayout *horizontalLayoutModules = nullptr;
    QLabel *lblCaptionModules = nullptr;
    QVBoxLayout *layoutModules = nullptr;
    QHBoxLayout *horizontalLayoutWarning = nullptr;
    QLabel *lblWarningIcon = nullptr;
    QLabel *lblWarning = nullptr;

    static QLabel *captionLabel(QWidget *widget, const char *name, int pointSize)
    {
        auto *label = new QLabel(widget);
        label->setObjectName(QLatin1String(name));
        QFont font;
        font.setPointSize(pointSize);
        font.setBold(true);
        font.setWeight(75);
        label->setFont(font);
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        label->setWordWrap(true);
        return label;
    }

    template<typename Layout> static Layout *marginLayout(const char *name)
    {
        auto *layout = new Layout();
        layout->setObjectName(QLatin1String(name));
        layout->setContentsMargins(9, 9, 9, 9);
        return layout;
    }

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("DefaultApplicationsWidget"));
        widget->resize(465, 307);

        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        horizontalLayoutApplication = marginLayout<QHBoxLayout>("horizontalLayoutApplication");
        lblCaption = captionLabel(widget, "lblCaption", 11);
        horizontalLayoutApplication->addWidget(lblCaption);
        verticalLayout->addLayout(horizontalLayoutApplication);

        layoutCheckboxes = marginLayout<QVBoxLayout>("layoutCheckboxes");
        verticalLayout->addLayout(layoutCheckboxes);

        verticalLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

        horizontalLayoutModules = marginLayout<QHBoxLayout>("horizontalLayoutModules");
        lblCaptionModules = captionLabel(widget, "lblCaptionModules", 10);
        horizontalLayoutModules->addWidget(lblCaptionModules);
        verticalLayout->addLayout(horizontalLayoutModules);

        layoutModules = marginLayout<QVBoxLayout>("layoutModules");
        verticalLayout->addLayout(layoutModules);

        horizontalLayoutWarning = marginLayout<QHBoxLayout>("horizontalLayoutWarning");
        lblWarningIcon = new QLabel(widget);
        lblWarningIcon->setObjectName(QStringLiteral("lblWarningIcon"));
        lblWarningIcon->setPixmap(
            QPixmap(QStringLiteral(":/FrameworkGui/Icons/warning_small.png")));
        horizontalLayoutWarning->addWidget(lblWarningIcon);
        lblWarning = new QLabel(widget);
        lblWarning->setObjectName(QStringLiteral("lblWarning"));
        QFont warningFont;
        warningFont.setBold(true);
        warningFont.setWeight(75);
        lblWarning->setFont(warningFont);
        lblWarning->setTextFormat(Qt::PlainText);
        lblWarning->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        lblWarning->setWordWrap(true);
        horizontalLayoutWarning->addWidget(lblWarning);
        horizontalLayoutWarning->setStretch(1, 1);
        verticalLayout->addLayout(horizontalLayoutWarning);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("DefaultApplicationsWidget", text);
        };
        widget->setWindowTitle(tr("Form"));
        lblCaption->setText(tr("Available Applications"));
        lblCaptionModules->setText(tr("Application Modules"));
        lblWarningIcon->setText(QString());
        lblWarning->setText(tr("Disabled applications are not available until activated again!"));
    }
};

DefaultApplicationsWidget::DefaultApplicationsWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { onRetranslateUi(); })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    DefaultApplicationsWidgetInitResources();
    m_defaultNamesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         QStringLiteral("default")),
        true, false);
    m_backgroundNamesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         QStringLiteral("background")),
        true, false);
    m_form->setupUi(this);
    connect(m_defaultNamesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DefaultApplicationsWidget::onDefaultApplicationNamesChanged);
    m_defaultNamesWatcher->setActive(true);
    connect(m_backgroundNamesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &DefaultApplicationsWidget::onBackgroundApplicationNamesChanged);
    m_backgroundNamesWatcher->setActive(true);
}

DefaultApplicationsWidget::~DefaultApplicationsWidget()
{
    delete m_form;
    m_form = nullptr;
}

void DefaultApplicationsWidget::onDefaultApplicationNamesChanged(const QString &,
                                                                 const QVariant &newValue,
                                                                 const QVariant &oldValue)
{
    const auto change = CompareListAttributeValues(newValue, oldValue);
    for (const QString &identification : change.added) {
        if (!identification.isEmpty() && !findChild<QCheckBox *>(identification))
            addDefaultApplication(identification);
    }
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        // Unchecking goes through the binding and switches the application off.
        if (auto *checkBox = findChild<QCheckBox *>(identification)) {
            checkBox->setChecked(false);
            checkBox->deleteLater();
        }
    }
}

void DefaultApplicationsWidget::onBackgroundApplicationNamesChanged(const QString &,
                                                                    const QVariant &newValue,
                                                                    const QVariant &oldValue)
{
    const auto change = CompareListAttributeValues(newValue, oldValue);
    for (const QString &identification : change.added) {
        if (!identification.isEmpty() && !findChild<LabeledIconWidget *>(identification))
            addBackgroundApplication(identification);
    }
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        if (auto *icon = findChild<LabeledIconWidget *>(identification)) {
            icon->hide();
            icon->deleteLater();
        }
    }
}

void DefaultApplicationsWidget::onRetranslateUi()
{
    if (!m_form)
        return;
    m_form->retranslateUi(this);
    for (QCheckBox *checkBox : findChildren<QCheckBox *>()) {
        const auto application = GetApplicationByIdentification(
            checkBox->property("application_id").toString(), *this, m_repository);
        if (application) {
            checkBox->setText(application->getApplicationName());
        } else {
            checkBox->hide();
            checkBox->deleteLater();
        }
    }
}

void DefaultApplicationsWidget::addDefaultApplication(const QString &identification)
{
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    auto *checkBox = new QCheckBox(this);
    checkBox->setObjectName(identification);
    checkBox->setIcon(application->getApplicationIcon());
    checkBox->setIconSize(QSize(32, 32));
    checkBox->setText(application->getApplicationName());
    checkBox->setProperty("application_id", identification);
    checkBox->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    checkBox->setToolTipDuration(-1);
    new Utilities::CheckBoxToAttributeMapper(
        checkBox, m_repository, checkBox,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         identification),
        QStringLiteral("active"), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    m_form->layoutCheckboxes->addWidget(checkBox);
}

void DefaultApplicationsWidget::addBackgroundApplication(const QString &identification)
{
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    const Utilities::ApplicationPlugins::ApplicationPluginInterfaceWeakPtr weakApplication =
        application;
    auto *icon = new LabeledIconWidget(
        application->getApplicationIcon(),
        [weakApplication] {
            const auto current = weakApplication.lock();
            return current ? current->getApplicationName() : QString();
        },
        this);
    icon->setObjectName(identification);
    icon->setProperty("application_id", identification);
    icon->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    icon->setToolTipDuration(-1);
    m_form->layoutModules->addWidget(icon);
}

} // namespace SettingsWidgets
