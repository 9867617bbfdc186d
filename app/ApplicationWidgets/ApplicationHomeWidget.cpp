#include "ApplicationHomeWidget.h"

#include "FindWidgetIndexToInsert.h"
#include "GetApplications.h"
#include "ListAttributeChange.h"
#include "GetModuleFileInfo.h"
#include "GetProjectInformation.h"

#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <limits>

// Resources of a static library are registered explicitly; at global scope, as the macro needs.
static void ApplicationHomeWidgetInitResources()
{
    Q_INIT_RESOURCE(Pages);
}

namespace ApplicationWidgets {

namespace {

QStringList ApplicationHomeWidgetSplit(const QVariant &value)
{
    return value.toString().split(Utilities::GetApplicationConfigListSeparator(QStringLiteral(";")),
                                  Qt::KeepEmptyParts, Qt::CaseSensitive);
}


QLabel *ApplicationHomeWidgetLabel(QWidget *widget, const char *name, int pointSize, bool bold,
                                   Qt::Alignment alignment)
{
    auto *label = new QLabel(widget);
    label->setObjectName(QLatin1String(name));
    QFont font;
    font.setPointSize(pointSize);
    if (bold) {
        font.setBold(true);
        font.setWeight(75);
    }
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

} // namespace

struct ApplicationHomeWidget::Form
{
    QVBoxLayout *verticalLayout_3 = nullptr;
    QHBoxLayout *layoutWelcome = nullptr;
    QLabel *lblAbout = nullptr;
    QWidget *widgetLogo = nullptr;
    QVBoxLayout *layoutIntroduction = nullptr;
    QLabel *lblIntroduction = nullptr;
    QLabel *lblSelect = nullptr;
    QVBoxLayout *layoutApps = nullptr;
    QLabel *lblProduct = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblCopyRight = nullptr;

    void setupUi(QWidget *widget)
    {
        const Qt::Alignment left = Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter;
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter;
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("ApplicationHomeWidget"));
        widget->resize(617, 476);

        verticalLayout_3 = new QVBoxLayout(widget);
        verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
        verticalLayout_3->setSpacing(6);
        verticalLayout_3->setContentsMargins(0, 0, 0, 0);

        layoutWelcome = new QHBoxLayout();
        layoutWelcome->setObjectName(QStringLiteral("layoutWelcome"));
        layoutWelcome->setContentsMargins(-1, 0, -1, -1);
        lblAbout = ApplicationHomeWidgetLabel(widget, "lblAbout", 20, true, left);
        lblAbout->setMinimumHeight(35);
        lblAbout->setScaledContents(false);
        layoutWelcome->addWidget(lblAbout);
        layoutWelcome->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        widgetLogo = new QWidget(widget);
        widgetLogo->setObjectName(QStringLiteral("widgetLogo"));
        widgetLogo->setMinimumWidth(200);
        widgetLogo->setStyleSheet(QStringLiteral("image: url(:/FrameworkGui/Icons/logo.png);"));
        layoutWelcome->addWidget(widgetLogo);
        verticalLayout_3->addLayout(layoutWelcome);

        layoutIntroduction = new QVBoxLayout();
        layoutIntroduction->setObjectName(QStringLiteral("layoutIntroduction"));
        layoutIntroduction->setSpacing(20);
        layoutIntroduction->setContentsMargins(-1, 20, -1, 20);
        lblIntroduction = ApplicationHomeWidgetLabel(widget, "lblIntroduction", 14, false, left);
        lblIntroduction->setWordWrap(true);
        layoutIntroduction->addWidget(lblIntroduction);
        lblSelect = ApplicationHomeWidgetLabel(widget, "lblSelect", 14, true, left);
        lblSelect->setStyleSheet(QStringLiteral("QLabel\n{\n\trgb(243, 146, 0)\n}"));
        lblSelect->setWordWrap(true);
        layoutIntroduction->addWidget(lblSelect);
        verticalLayout_3->addLayout(layoutIntroduction);

        layoutApps = new QVBoxLayout();
        layoutApps->setObjectName(QStringLiteral("layoutApps"));
        layoutApps->setContentsMargins(9, 9, 9, 9);
        verticalLayout_3->addLayout(layoutApps);

        verticalLayout_3->addItem(
            new QSpacerItem(20, 252, QSizePolicy::Minimum, QSizePolicy::Expanding));

        lblProduct = ApplicationHomeWidgetLabel(widget, "lblProduct", 8, false, right);
        verticalLayout_3->addWidget(lblProduct);
        lblVersion = ApplicationHomeWidgetLabel(widget, "lblVersion", 8, false, right);
        verticalLayout_3->addWidget(lblVersion);
        lblCopyRight = ApplicationHomeWidgetLabel(widget, "lblCopyRight", 8, false, right);
        verticalLayout_3->addWidget(lblCopyRight);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget)
    {
        const auto tr = [](const char *text) {
            return QCoreApplication::translate("ApplicationHomeWidget", text);
        };
        widget->setWindowTitle(tr("Form"));
        lblAbout->setText(tr("Welcome to %1"));
        lblIntroduction->setText(tr("The %1 provides several applications for high precision "
                                    "measurements and sophisticated data postprocessing."));
        lblSelect->setText(tr("Select one of the following applications to get started:"));
        lblProduct->setText(tr("Product: %1"));
        lblVersion->setText(tr("Version: %1"));
        lblCopyRight->setText(tr("Copyright: %1"));
    }
};

ApplicationHomeWidget::ApplicationHomeWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { onRetranslateUi(); })
    , FrameworkGuiContextUser()
    , m_form(new Form)
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    ApplicationHomeWidgetInitResources();
    m_namesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository,
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         QStringLiteral("default")),
        true, false);
    m_activeWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, instancePath(QStringLiteral("*"), QStringLiteral("active")), true, false);
    m_buttonMapper = std::make_shared<Utilities::AbstractButtonsToAttributeValueMapper>(
        nullptr, m_repository,
        getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("active")));
    m_form->setupUi(this);
    onRetranslateUi();
    connect(m_namesWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ApplicationHomeWidget::onDefaultApplicationNamesChanged);
    m_namesWatcher->setActive(true);
    connect(m_activeWatcher.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            &ApplicationHomeWidget::onDefaultApplicationActiveStateChanged);
    m_activeWatcher->setActive(true);
}

ApplicationHomeWidget::~ApplicationHomeWidget()
{
    delete m_form;
    m_form = nullptr;
}

void ApplicationHomeWidget::onDefaultApplicationNamesChanged(const QString &,
                                                             const QVariant &newValue,
                                                             const QVariant &oldValue)
{
    const ListAttributeChange change = CompareListAttributeValues(newValue, oldValue);
    for (const QString &identification : change.added) {
        if (identification.isEmpty() || findChild<QPushButton *>(identification))
            continue;
        const auto attribute = m_repository->getAttributesQueryInterface()->getAttribute(
            instancePath(identification, QStringLiteral("active")));
        if (!attribute || !attribute->getValue<bool>(false))
            continue;
        addApplicationButton(identification, true);
    }
    for (const QString &identification : change.removed) {
        if (identification.isEmpty())
            continue;
        if (auto *button = findChild<QPushButton *>(identification)) {
            button->setChecked(false);
            button->deleteLater();
        }
    }
}

void ApplicationHomeWidget::onDefaultApplicationActiveStateChanged(const QString &strFullPath,
                                                                   const QVariant &newValue,
                                                                   const QVariant &)
{
    const bool active = newValue.toBool();
    const QStringList pathElements = m_repository->getPathElementsFromPath(strFullPath);
    const QStringList patternElements = m_repository->getPathElementsFromPath(
        instancePath(QStringLiteral("*"), QStringLiteral("active")));
    const QSet<QString> remaining = QSet<QString>(pathElements.cbegin(), pathElements.cend()) -
                                    QSet<QString>(patternElements.cbegin(), patternElements.cend());
    if (remaining.size() != 1)
        return;
    const QString identification = *remaining.cbegin();

    const auto listAttribute = m_repository->getAttributesQueryInterface()->getAttribute(
        getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                         QStringLiteral("default")));
    const QVariant list = listAttribute ? listAttribute->getValue<QString>(QString()) : QString();
    if (!ApplicationHomeWidgetSplit(list).contains(identification, Qt::CaseSensitive))
        return;

    auto *button = findChild<QPushButton *>(identification);
    if (active) {
        if (!button)
            addApplicationButton(identification, false);
    } else if (button) {
        button->setChecked(false);
        button->deleteLater();
    }
}

void ApplicationHomeWidget::onRetranslateUi()
{
    // A language change can arrive while the bases are still being built or torn down.
    if (!m_form)
        return;
    m_form->retranslateUi(this);

    const Shared::VersionInformation::VersionInformation version(
        QStringLiteral("Version"), QStringLiteral("://FrameworkGui.vft"),
        GetModuleFileInfo().absoluteFilePath());
    QString product =
        version.getVersionInformationByIdentifier(Shared::VersionInformation::ProductName);
    QString versionText =
        version.getVersionInformationByIdentifier(Shared::VersionInformation::FileVersion);
    QString copyright =
        version.getVersionInformationByIdentifier(Shared::VersionInformation::LegalCopyright);

    if (const auto information = GetProjectInformation(getContext())) {
        // The information is shared; its getters are not const, its state is the publisher's.
        auto *projectInformation =
            const_cast<Shared::ProjectInformation::ProjectInformationInterface *>(
                information.get());
        product = projectInformation->getProductName();
        versionText = FormatVersionNumber(projectInformation->getVersionNumber());
        if (const auto provider = projectInformation->getDetailProvider(
                Shared::ProjectInformation::ProjectInformationDetail::LegalNotice))
            copyright = provider();
    }

    m_form->lblAbout->setText(tr("Welcome to %1").arg(product));
    m_form->lblIntroduction->setText(tr("The %1 provides several applications for high precision "
                                        "measurements and sophisticated data postprocessing.")
                                         .arg(product));
    m_form->lblProduct->setText(tr("Product: %1").arg(product));
    m_form->lblVersion->setText(tr("Version: %1").arg(versionText));
    m_form->lblCopyRight->setText(tr("Copyright: %1").arg(copyright));

    for (QPushButton *button : findChildren<QPushButton *>()) {
        const auto application =
            GetApplicationByIdentification(button->objectName(), *this, m_repository);
        if (application) {
            button->setText(application->getApplicationName());
        } else {
            button->hide();
            button->deleteLater();
        }
    }
}

void ApplicationHomeWidget::addApplicationButton(const QString &identification, bool homeStyle)
{
    const auto application = GetApplicationByIdentification(identification, *this, m_repository);
    if (!application)
        return;

    const int order = application->getApplicationOrder();
    const QString buttonIdentification =
        homeStyle ? application->getApplicationIdentification() : identification;
    // The index is taken before the new button joins the page's children.
    const int index = findWidgetIndexToInsert<QPushButton>(
        this,
        [](QPushButton *button) {
            const QVariant value = button->property("application_order");
            return value.isValid() ? value.toInt() : std::numeric_limits<int>::max();
        },
        [](QPushButton *button) { return button->property("application_id").toString(); }, order,
        buttonIdentification, Qt::FindDirectChildrenOnly);

    auto *button = new QPushButton(this);
    button->setObjectName(identification);
    button->setFlat(true);
    button->setIcon(application->getApplicationIcon());
    button->setIconSize(QSize(32, 32));
    QFont font = button->font();
    font.setBold(true);
    font.setWeight(75);
    button->setFont(font);
    button->setText(application->getApplicationName());
    button->setProperty("application_order", order);
    button->setProperty("application_id", buttonIdentification);
    if (homeStyle)
        button->setProperty("subStyle", QStringLiteral("homeButton"));
    m_buttonMapper->addButtonToValueMapping(button, application->getApplicationIdentification());
    m_form->layoutApps->insertWidget(index, button, 0, Qt::Alignment());
}

QString ApplicationHomeWidget::instancePath(const QString &identification,
                                            const QString &leaf) const
{
    return getAttributePath(Shared::GuiContexts::Applications, QStringLiteral("instances"),
                            identification, leaf);
}

} // namespace ApplicationWidgets
