#include "ApplicationHomeWidget.h"

#include "ui_ApplicationHomeWidget.h"

#include "ApplicationPaths.h"
#include "FindWidgetIndexToInsert.h"
#include "GetApplications.h"
#include "GetModuleFileInfo.h"
#include "GetProjectInformation.h"
#include "ListAttributeChange.h"

#include <Shared/VersionInformation/VersionInformation.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/AttributeLists.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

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

} // namespace

ApplicationHomeWidget::ApplicationHomeWidget(QWidget *parent)
    : TranslatableWidget(parent, [this] { onRetranslateUi(); })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ApplicationHomeWidget())
    , m_repository(Utilities::GetAppConfigRepositoryInterface())
{
    ApplicationHomeWidgetInitResources();
    m_namesWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, ApplicationListPath(*this, DefaultApplicationList()), true, false);
    m_activeWatcher = std::make_shared<Utilities::NotificationWrapper>(
        m_repository, ApplicationInstancePath(*this, QStringLiteral("*"), ApplicationActiveEntry()),
        true, false);
    m_buttonMapper = std::make_shared<Utilities::AbstractButtonsToAttributeValueMapper>(
        nullptr, m_repository, NavigationActivePath(*this));
    m_ui->setupUi(this);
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
    delete m_ui;
    m_ui = nullptr;
}

void ApplicationHomeWidget::onDefaultApplicationNamesChanged(const QString &,
                                                             const QVariant &newValue,
                                                             const QVariant &oldValue)
{
    // Only applications switched on get a button.
    FollowListAttributeChange<QPushButton>(
        *this, newValue, oldValue, [this](const QString &identification) {
            const auto attribute = m_repository->getAttributesQueryInterface()->getAttribute(
                ApplicationInstancePath(*this, identification, ApplicationActiveEntry()));
            if (attribute && attribute->getValue<bool>(false))
                addApplicationButton(identification, true);
        });
}

void ApplicationHomeWidget::onDefaultApplicationActiveStateChanged(const QString &strFullPath,
                                                                   const QVariant &newValue,
                                                                   const QVariant &)
{
    const bool active = newValue.toBool();
    const QStringList pathElements = m_repository->getPathElementsFromPath(strFullPath);
    const QStringList patternElements = m_repository->getPathElementsFromPath(
        ApplicationInstancePath(*this, QStringLiteral("*"), ApplicationActiveEntry()));
    const QSet<QString> remaining = QSet<QString>(pathElements.cbegin(), pathElements.cend()) -
                                    QSet<QString>(patternElements.cbegin(), patternElements.cend());
    if (remaining.size() != 1)
        return;
    const QString identification = *remaining.cbegin();

    const auto listAttribute = m_repository->getAttributesQueryInterface()->getAttribute(
        ApplicationListPath(*this, DefaultApplicationList()));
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
    if (!m_ui)
        return;
    m_ui->retranslateUi(this);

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

    m_ui->lblAbout->setText(tr("Welcome to %1").arg(product));
    m_ui->lblIntroduction->setText(tr("The %1 provides several applications for high precision "
                                      "measurements and sophisticated data postprocessing.")
                                       .arg(product));
    m_ui->lblProduct->setText(tr("Product: %1").arg(product));
    m_ui->lblVersion->setText(tr("Version: %1").arg(versionText));
    m_ui->lblCopyRight->setText(tr("Copyright: %1").arg(copyright));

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
    m_ui->layoutApps->insertWidget(index, button, 0, Qt::Alignment());
}

} // namespace ApplicationWidgets
