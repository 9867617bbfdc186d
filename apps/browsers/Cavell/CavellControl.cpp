#include "CavellControl.h"

#include "CavellModes.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>

#include <QSpacerItem>
#include <QVBoxLayout>

CavellControl::CavellControl(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationControlWidget(context, CavellIdentification(), nullptr)
{
    setObjectName(QStringLiteral("CavellControl"));
    resize(214, 169);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    setEnabled(repository != nullptr);
    // Without a repository the buttons are shown but not mapped.
    Utilities::ApplicationModules::AddServicePageButtons(
        this, this, layout, repository,
        repository ? getAttributePath(Shared::GuiContexts::Applications, "instances",
                                      CavellIdentification(), "state")
                   : QString(),
        {{QStringLiteral("btnAttributes"), tr("Attributes"),
          QStringLiteral(":/Cavell/Resources/a.png"), CavellModes().at(1)},
         {QStringLiteral("btnBackends"), tr("Backends"), QStringLiteral(":/Cavell/Resources/b.png"),
          CavellModes().at(2)},
         {QStringLiteral("btnTests"), tr("Tests"), QStringLiteral(":/Cavell/Resources/a.png"),
          CavellModes().at(3)}},
        tr("flatStyle"));
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

CavellControl::~CavellControl() = default;
