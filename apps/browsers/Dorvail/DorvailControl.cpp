#include "DorvailControl.h"
#include "ui_DorvailControl.h"

#include "DorvailModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>

DorvailControl::DorvailControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, DorvailIdentification(), nullptr)
    , m_ui(std::make_unique<Ui::DorvailControl>())
{
    m_ui->setupUi(this);
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    setEnabled(repository != nullptr);
    // Without a repository the buttons are shown but not mapped.
    if (repository)
        Utilities::ApplicationModules::MapServicePageButtons(
            this, repository,
            getAttributePath(Shared::GuiContexts::Applications, "instances",
                             DorvailIdentification(), "state"),
            {{m_ui->btnStorages, DorvailModes().at(1)}, {m_ui->btnData, DorvailModes().at(2)}});
}

DorvailControl::~DorvailControl() = default;
