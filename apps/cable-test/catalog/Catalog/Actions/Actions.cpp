#include "Actions.h"

#include <Catalog/CatalogAttributes.h>

#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/CoreLibrary.h>
#include <Utilities/NotificationWrapper.h>

#include <QCoreApplication>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Catalog {

namespace {

QToolButton *ActionsToolButton(QWidget *parent, const char *name, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

} // namespace

Actions::Actions(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                 const Shared::Layout::Orientation &orientation, const QString &typeKey,
                 const QString &classification, const QString &entryName,
                 const QStringList &basicPropertyNames, const QIcon &createIcon,
                 const QStringList &hiddenActions)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , DataEntryConsumer(reader, typeKey, classification, entryName, basicPropertyNames)
{
    setupForm();
    m_tbNew->setIcon(createIcon);

    const QString path = typePath(Attributes::cCurrentAction);
    const auto repository = Utilities::GetAppConfigRepositoryInterface();
    auto *mapper = new Utilities::AbstractButtonsToAttributeValueMapper(this, repository, path);

    m_tbInfo->setHidden(hiddenActions.contains(Attributes::cActionInfo));
    m_tbSearch->setHidden(hiddenActions.contains(Attributes::cActionSearch));
    m_tbNew->setHidden(hiddenActions.contains(Attributes::cActionCreate));

    mapper->addButtonToValueMapping(m_tbInfo, QVariant(Attributes::cActionInfo));
    mapper->addButtonToValueMapping(m_tbSearch, QVariant(Attributes::cActionSearch));
    mapper->addButtonToValueMapping(m_tbNew, QVariant(Attributes::cActionCreate));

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

void Actions::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Actions"));
    setMinimumWidth(60);
    auto *overall = new QVBoxLayout(this);
    overall->setObjectName(QStringLiteral("verticalLayoutOverall"));
    auto *icons = new QWidget(this);
    icons->setObjectName(QStringLiteral("widgetApplicationIcons"));
    auto *iconsLayout = new QVBoxLayout(icons);
    iconsLayout->setObjectName(QStringLiteral("verticalLayoutIcons"));
    iconsLayout->setContentsMargins(0, 0, 0, 0);
    m_tbInfo = ActionsToolButton(icons, "tbInfo", QStringLiteral(":/Pellwick/Resources/info.png"));
    m_tbSearch =
        ActionsToolButton(icons, "tbSearch", QStringLiteral(":/Pellwick/Resources/search.png"));
    m_tbNew = ActionsToolButton(icons, "tbNew", QString());
    iconsLayout->addWidget(m_tbInfo);
    iconsLayout->addWidget(m_tbSearch);
    iconsLayout->addWidget(m_tbNew);
    overall->addWidget(icons);
    overall->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    retranslateUi();
}

void Actions::retranslateUi()
{
    const auto text = [](const char *source) {
        return QCoreApplication::translate("Actions", source);
    };
    for (auto *button : {m_tbInfo, m_tbSearch, m_tbNew}) {
        button->setText(QString());
        button->setProperty("subStyle", text("flat32IconStyle"));
    }
    // The same texts as the mapped values; a translation must leave them unchanged.
    m_tbInfo->setProperty("action", text("info"));
    m_tbSearch->setProperty("action", text("search"));
    m_tbNew->setProperty("action", text("create"));
}

void Actions::onActionChanged(const QString &action)
{
    for (auto *button : findChildren<QToolButton *>())
        button->setChecked(button->property("action").toString() == action);
}

} // namespace Catalog
