#include "Actions.h"

#include "ui_Actions.h"

#include <Catalog/CatalogAttributes.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QToolButton>

namespace Catalog {

Actions::Actions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation, const QString &typeKey,
                 const QString &classification, const QString &entryName,
                 const QStringList &basicPropertyNames, const QIcon &createIcon,
                 const QStringList &hiddenActions)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
    , m_ui(std::make_unique<Ui::Actions>())
{
    m_ui->setupUi(this);
    m_ui->tbNew->setIcon(createIcon);

    const QString path = typePath(Attributes::cCurrentAction);
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    auto *mapper = new Utilities::AbstractButtonsToAttributeValueMapper(this, repository, path);

    m_ui->tbInfo->setHidden(hiddenActions.contains(Attributes::cActionInfo));
    m_ui->tbSearch->setHidden(hiddenActions.contains(Attributes::cActionSearch));
    m_ui->tbNew->setHidden(hiddenActions.contains(Attributes::cActionCreate));

    mapper->addButtonToValueMapping(m_ui->tbInfo, QVariant(Attributes::cActionInfo));
    mapper->addButtonToValueMapping(m_ui->tbSearch, QVariant(Attributes::cActionSearch));
    mapper->addButtonToValueMapping(m_ui->tbNew, QVariant(Attributes::cActionCreate));

    m_actionNotification = std::make_shared<Utilities::NotificationWrapper>(path, true, false);
    connect(m_actionNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &, const QVariant &newValue, const QVariant &) {
                onActionChanged(newValue.toString());
            });
    m_actionNotification->setActive(true);

    // Every new bar starts its type on the current item.
    WriteCatalogAttribute(path, Attributes::cActionInfo);
}

Actions::~Actions()
{
    m_actionNotification.reset();
}

void Actions::retranslateUi()
{
    m_ui->retranslateUi(this);
}

void Actions::onActionChanged(const QString &action)
{
    for (auto *button : findChildren<QToolButton *>())
        button->setChecked(button->property("action").toString() == action);
}

} // namespace Catalog
