#include "CavellMain.h"

#include "CavellModes.h"
#include "Widgets/AttributeBrowserWidget.h"
#include "Widgets/AttributeTestsWidget.h"
#include "Widgets/BackendControlWidget.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QStackedWidget>
#include <QVBoxLayout>

CavellMain::CavellMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, CavellIdentification(), nullptr)
{
    namespace Pages = Utilities::ApplicationModules;
    const QString statePath = getAttributePath(Shared::GuiContexts::Applications, "instances",
                                               CavellIdentification(), "state");
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(statePath, true, false);

    setObjectName(QStringLiteral("CavellMain"));
    setEnabled(true);
    resize(538, 258);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = Pages::CreateNamedWidget<QStackedWidget>(this, QStringLiteral("appConfigPages"));
    layout->addWidget(m_pages);
    // The buttons of the invalid-mode page are mapped without checking for a repository.
    m_pages->addWidget(Pages::CreateInvalidStatePage(
        this, Utilities::GetAppConfigRepositoryInterface(), statePath,
        {{QStringLiteral("btnSelectAttributes"), tr("Browse Attributes"),
          QStringLiteral(":/Cavell/Resources/a.png"), CavellModes().at(1)},
         {QStringLiteral("btnSelectBackends"), tr("Browse Backends"),
          QStringLiteral(":/Cavell/Resources/b.png"), CavellModes().at(2)},
         {QStringLiteral("btnTests"), tr("Tests"), QStringLiteral(":/Cavell/Resources/a.png"),
          CavellModes().at(3)}},
        40, false, tr("Invalid browser mode, please select a proper value"), tr("flatStyle")));
    auto *attributes = new Widgets::AttributeBrowserWidget(nullptr);
    attributes->setObjectName(QStringLiteral("pageAttributes"));
    m_pages->addWidget(attributes);
    auto *backends = new Widgets::BackendControlWidget(nullptr);
    backends->setObjectName(QStringLiteral("pageBackends"));
    m_pages->addWidget(backends);
    auto *tests = new Widgets::AttributeTestsWidget(nullptr);
    tests->setObjectName(QStringLiteral("pageTests"));
    m_pages->addWidget(tests);
    m_pages->setCurrentIndex(0);
    Pages::FollowServiceState(*m_wrapper, m_pages, CavellModes());
}

CavellMain::~CavellMain()
{
    m_wrapper.reset();
}
