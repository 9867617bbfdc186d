#include "DorvailControl.h"

#include "DorvailModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>

#include <QSpacerItem>
#include <QVBoxLayout>

DorvailControl::DorvailControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, DorvailIdentification(), nullptr)
{
    setObjectName(QStringLiteral("DorvailControl"));
    setWindowTitle(tr("Form"));
    resize(214, 169);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    setEnabled(repository != nullptr);
    // Without a repository the buttons are shown but not mapped.
    Utilities::ApplicationModules::AddServicePageButtons(
        this, this, layout, repository,
        repository ? getAttributePath(Shared::GuiContexts::Applications, "instances",
                                      DorvailIdentification(), "state")
                   : QString(),
        {{QStringLiteral("btnStorages"), tr("Storages"),
          QStringLiteral(":/Dorvail/Resources/s.png"), DorvailModes().at(1)},
         {QStringLiteral("btnData"), tr("Entries and Elements"),
          QStringLiteral(":/Dorvail/Resources/e.png"), DorvailModes().at(2)}},
        tr("flatStyle"));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

DorvailControl::~DorvailControl() = default;
