#include "ServiceApplicationsWidget.h"

#include "GetApplicationVersionSummary.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"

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
static void ServiceApplicationsWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace SettingsWidgets {

struct ServiceApplicationsWidget::Form
{
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *lblCaption = nullptr;
    QVBoxLayout *layoutCheckboxes = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *lblWarningIcon = nullptr;
    QLabel *lblWarning = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ServiceApplicationsWidget"));
        widget->resize(465, 307);

        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        horizontalLayout_2 = new QHBoxLayout();
        horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
        horizontalLayout_2->setContentsMargins(9, 9, 9, 9);
        lblCaption = new QLabel(widget);
        lblCaption->setObjectName(QStringLiteral("lblCaption"));
        QFont captionFont;
        captionFont.setPointSize(11);
        captionFont.setBold(true);
        captionFont.setWeight(75);
        lblCaption->setFont(captionFont);
        lblCaption->setTextFormat(Qt::RichText);
        lblCaption->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        lblCaption->setWordWrap(true);
        horizontalLayout_2->addWidget(lblCaption);
        verticalLayout->addLayout(horizontalLayout_2);

        layoutCheckboxes = new QVBoxLayout();
        layoutCheckboxes->setObjectName(QStringLiteral("layoutCheckboxes"));
        layoutCheckboxes->setContentsMargins(9, 9, 9, 9);
        verticalLayout->addLayout(layoutCheckboxes);

        verticalLayout->addItem(
            new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

        horizontalLayout = new QHBoxLayout();
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(9, 9, 9, 9);
        lblWarningIcon = new QLabel(widget);
        lblWarningIcon->setObjectName(QStringLiteral("lblWarningIcon"));
        lblWarningIcon->setPixmap(QPixmap(QStringLiteral(":/FrameworkGui/Icons/warning.png")));
        horizontalLayout->addWidget(lblWarningIcon);
        lblWarning = new QLabel(widget);
        lblWarning->setObjectName(QStringLiteral("lblWarning"));
        QFont warningFont;
        warningFont.setBold(true);
        warningFont.setWeight(75);
        lblWarning->setFont(warningFont);
        lblWarning->setTextFormat(Qt::PlainText);
        lblWarning->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        lblWarning->setWordWrap(true);
        horizontalLayout->addWidget(lblWarning);
        horizontalLayout->setStretch(1, 1);
        verticalLayout->addLayout(horizontalLayout);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        widget->setWindowTitle(QCoreApplication::translate("ServiceApplicationsWidget", "Form"));
        lblCaption->setText(QCoreApplication::translate("ServiceApplicationsWidget",
                                                        "Activate Service Applications"));
        lblWarningIcon->setText(QString());
        lblWarning->setText(QCoreApplication::translate(
            "ServiceApplicationsWidget",
            "Service Applications can access internal data! Use with caution!"));
    }
};

ServiceApplicationsWidget::ServiceApplicationsWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_form)
                                 m_form->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    ServiceApplicationsWidgetInitResources();
    m_serviceListWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         QStringLiteral("service")),
        true, false);
    m_form->setupUi(this);
    connect(m_serviceListWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ServiceApplicationsWidget::onServiceApplicationNamesChanged);
    m_serviceListWatcher->setActive(true);
}

ServiceApplicationsWidget::~ServiceApplicationsWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ServiceApplicationsWidget::onServiceApplicationNamesChanged(const QString &,
                                                                 const QVariant &newValue,
                                                                 const QVariant &oldValue)
{
    const ListAttributeChange change = CompareListAttributeValues(newValue, oldValue);
    for (const QString &identification : change.added) {
        if (!identification.isEmpty() && !findChild<QCheckBox *>(identification))
            addServiceCheckBox(identification);
    }
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        if (auto *checkBox = findChild<QCheckBox *>(identification)) {
            checkBox->setChecked(false);
            checkBox->deleteLater();
        }
    }
}

void ServiceApplicationsWidget::addServiceCheckBox(const QString &identification)
{
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    auto *checkBox = new QCheckBox(this);
    checkBox->setObjectName(identification);
    checkBox->setIcon(application->getApplicationIcon());
    checkBox->setIconSize(QSize(32, 32));
    checkBox->setText(application->getApplicationName());
    checkBox->setToolTip(GetApplicationVersionSummary(identification, *this, m_repository));
    checkBox->setToolTipDuration(-1);
    new Utilities::CheckBoxToAttributeMapper(
        checkBox, m_repository, checkBox,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         identification),
        QStringLiteral("active"), false, Utilities::CheckBoxToAttributeMapper::AttributeToWidget);
    m_form->layoutCheckboxes->addWidget(checkBox);
}

} // namespace SettingsWidgets
