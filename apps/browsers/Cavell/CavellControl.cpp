#include "CavellControl.h"
#include "ui_CavellControl.h"

#include "CavellModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>

CavellControl::CavellControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, CavellIdentification(), nullptr)
    , m_ui(std::make_unique<Ui::CavellControl>())
{
    m_ui->setupUi(this);
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    setEnabled(repository != nullptr);
    // Without a repository the buttons are shown but not mapped.
    if (repository)
        Utilities::ApplicationModules::MapServicePageButtons(
            this, repository,
            getAttributePath(Shared::GuiContexts::Applications, "instances", CavellIdentification(),
                             "state"),
            {{m_ui->btnAttributes, CavellModes().at(1)},
             {m_ui->btnBackends, CavellModes().at(2)},
             {m_ui->btnTests, CavellModes().at(3)}});
}

CavellControl::~CavellControl() = default;
