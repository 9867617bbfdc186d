#include "DorvailMain.h"

#include "DorvailModes.h"
#include "Widgets/DataEntryControlWidget.h"
#include "Widgets/StorageControlWidget.h"

#include <Utilities/ApplicationModules/ServicePages.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QStackedWidget>
#include <QVBoxLayout>

DorvailMain::DorvailMain(const Shared::GuiContexts::ReaderInterface::ConstPtr &context)
    : ApplicationMainWidget(context, DorvailIdentification(), nullptr)
{
    namespace Pages = Utilities::ApplicationModules;
    const QString statePath = getAttributePath(Shared::GuiContexts::Applications, "instances",
                                               DorvailIdentification(), "state");
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(statePath, true, false);

    setObjectName(QStringLiteral("DorvailMain"));
    setWindowTitle(tr("Form"));
    resize(624, 395);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = Pages::CreateNamedWidget<QStackedWidget>(this, QStringLiteral("appDataPages"));
    layout->addWidget(m_pages);
    // The main widget is never disabled; without a repository its buttons do nothing.
    m_pages->addWidget(Pages::CreateInvalidStatePage(
        this, Utilities::GetAppConfigRepositoryInterface(), statePath,
        {{QStringLiteral("btnSelectStorages"), tr("Browse Storages"),
          QStringLiteral(":/Dorvail/Resources/s.png"), DorvailModes().at(1)},
         {QStringLiteral("btnSelectData"), tr("Elements and Entries"),
          QStringLiteral(":/Dorvail/Resources/e.png"), DorvailModes().at(2)}},
        132, true, tr("Invalid browser mode, please select a proper value"), tr("flatStyle")));
    auto *storages = new Widgets::StorageControlWidget(nullptr);
    storages->setObjectName(QStringLiteral("pageStorages"));
    m_pages->addWidget(storages);
    auto *data = new Widgets::DataEntryControlWidget(nullptr);
    data->setObjectName(QStringLiteral("pageData"));
    m_pages->addWidget(data);
    m_pages->setCurrentIndex(0);
    Pages::FollowServiceState(*m_wrapper, m_pages, DorvailModes());
}

DorvailMain::~DorvailMain()
{
    m_wrapper.reset();
}
