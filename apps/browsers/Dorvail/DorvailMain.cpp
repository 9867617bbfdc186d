#include "DorvailMain.h"
#include "ui_DorvailMain.h"

#include "DorvailModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

DorvailMain::DorvailMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, DorvailIdentification(), nullptr)
    , m_ui(std::make_unique<Ui::DorvailMain>())
{
    namespace Pages = Utilities::ApplicationModules;
    const QString statePath = getAttributePath(Shared::GuiContexts::Applications, "instances",
                                               DorvailIdentification(), "state");
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(statePath, true, false);
    m_ui->setupUi(this);
    Pages::FollowServiceState(*m_wrapper, m_ui->appDataPages, DorvailModes());
    // The main widget is never disabled; without a repository its buttons do nothing.
    Pages::MapServicePageButtons(this, Utilities::GetAppConfigRepositoryInterface(), statePath,
                                 {{m_ui->btnSelectStorages, DorvailModes().at(1)},
                                  {m_ui->btnSelectData, DorvailModes().at(2)}});
}

DorvailMain::~DorvailMain()
{
    m_wrapper.reset();
}
