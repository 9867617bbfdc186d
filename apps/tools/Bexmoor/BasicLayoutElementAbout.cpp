#include "BasicLayoutElementAbout.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/VersionInformation/IdentifierMapping.h>

#include <Utilities/ApplicationModules/FormBuilding.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QHBoxLayout>
#include <QLabel>

namespace {

const Shared::Layout::LayoutElementSelfRegistration<BasicLayoutElementAbout>
    BasicLayoutElementAboutRegistration({QStringLiteral("about"), QStringLiteral("About")});

const QString BasicLayoutElementAboutVersion = QStringLiteral("version");

// One caption and its value label in a row of their own.
QLabel *BasicLayoutElementAboutAddRow(QWidget *parent, QHBoxLayout *layout, const QString &name,
                                      const QString &caption)
{
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout") + name);
    auto *captionLabel = Utilities::ApplicationModules::CreateNamedLabel(
        parent, QStringLiteral("lbl") + name, caption);
    QFont captionFont = captionLabel->font();
    captionFont.setPointSize(8);
    captionFont.setWeight(QFont::Normal);
    captionLabel->setFont(captionFont);
    captionLabel->setWordWrap(false);
    auto *value = Utilities::ApplicationModules::CreateNamedLabel(
        parent, QStringLiteral("lbl") + name + QStringLiteral("Value"), QString());
    QFont valueFont = value->font();
    valueFont.setWeight(QFont::Bold);
    value->setFont(valueFont);
    value->setWordWrap(true);
    row->addWidget(captionLabel);
    row->addWidget(value, 1);
    layout->addLayout(row);
    return value;
}

} // namespace

BasicLayoutElementAbout::BasicLayoutElementAbout(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr), GuiContextVisitor(context)
{
    setObjectName(QStringLiteral("BasicLayoutElementAbout"));
    resize(461, 16);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_productValue =
        BasicLayoutElementAboutAddRow(this, layout, QStringLiteral("Product"), tr("Product:"));
    m_versionValue =
        BasicLayoutElementAboutAddRow(this, layout, QStringLiteral("Version"), tr("Version:"));
    m_copyRightValue =
        BasicLayoutElementAboutAddRow(this, layout, QStringLiteral("CopyRight"), tr("Copyright:"));
    if (!getAppConfig())
        return;
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Versions, BasicLayoutElementAboutVersion,
                         QStringLiteral("*")),
        true, false);
    refresh();
    m_wrapper->connectUpdateHandler(std::function<void()>([this] { refresh(); }));
    m_wrapper->setActive(true);
}

BasicLayoutElementAbout::~BasicLayoutElementAbout() = default;

void BasicLayoutElementAbout::refresh()
{
    const Shared::VersionInformation::IdentifierMapping mapping;
    const auto query = getAppConfig()->getAttributesQueryInterface();
    const std::pair<QLabel *, Shared::VersionInformation::Identifier> labels[] = {
        {m_productValue, Shared::VersionInformation::ProductName},
        {m_versionValue, Shared::VersionInformation::FileVersion},
        {m_copyRightValue, Shared::VersionInformation::LegalCopyright}};
    for (const auto &[label, identifier] : labels) {
        const auto attribute = query->getAttribute(
            getAttributePath(Shared::GuiContexts::Versions, BasicLayoutElementAboutVersion,
                             mapping.getIdentifierStringByIdentifier(identifier)));
        QVariant value;
        label->setText(attribute && attribute->readValue(value, 0) ? value.toString() : QString());
    }
}
