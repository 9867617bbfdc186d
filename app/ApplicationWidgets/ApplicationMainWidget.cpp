#include "ApplicationMainWidget.h"

#include "ui_ApplicationMainWidget.h"

#include "ApplicationPaths.h"

#include <Shared/Widgets/CurrentPageSize.h>

#include <Utilities/NotificationWrapper.h>

#include <QStackedWidget>

namespace ApplicationWidgets {

ApplicationMainWidget::ApplicationMainWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_ui)
                                 m_ui->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_ui(new Ui::ApplicationMainWidget())
{
    m_selectionWatcher =
        std::make_shared<Utilities::NotificationWrapper>(MainSelectionPath(*this), true, true);
    m_ui->setupUi(this);
    Shared::Widgets::SizeStackToCurrentPage(m_ui->swGuiMainApplication);
    m_pages.insert(QStringLiteral("application_home"), m_ui->pageApplicationHome);
    m_pages.insert(QStringLiteral("application_about"), m_ui->pageApplicationAbout);
    m_pages.insert(QStringLiteral("application_settings"), m_ui->pageApplicationSettings);
    m_selectionWatcher->connectUpdateHandler<QString>(
        [this](const QString &selection) { showSelection(selection); });
}

ApplicationMainWidget::~ApplicationMainWidget()
{
    delete m_ui;
    m_ui = nullptr;
}

void ApplicationMainWidget::showSelection(const QString &selection)
{
    // Unknown values and pages deleted by others give -1, which keeps the shown page.
    const QPointer<QWidget> page = m_pages.value(selection);
    m_ui->swGuiMainApplication->setCurrentIndex(m_ui->swGuiMainApplication->indexOf(page.data()));
}

} // namespace ApplicationWidgets
