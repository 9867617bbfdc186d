#include "CavellMain.h"
#include "ui_CavellMain.h"

#include "CavellModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

CavellMain::CavellMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, CavellIdentification(), nullptr)
    , m_ui(std::make_unique<Ui::CavellMain>())
{
    namespace Pages = Utilities::ApplicationModules;
    const QString statePath = getAttributePath(Shared::GuiContexts::Applications, "instances",
                                               CavellIdentification(), "state");
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(statePath, true, false);
    m_ui->setupUi(this);
    Pages::FollowServiceState(*m_wrapper, m_ui->appConfigPages, CavellModes());
    // The buttons of the invalid-mode page are mapped without checking for a repository.
    Pages::MapServicePageButtons(this, Utilities::GetAppConfigRepositoryInterface(), statePath,
                                 {{m_ui->btnSelectAttributes, CavellModes().at(1)},
                                  {m_ui->btnSelectBackends, CavellModes().at(2)},
                                  {m_ui->btnTests, CavellModes().at(3)}});
}

CavellMain::~CavellMain()
{
    m_wrapper.reset();
}
