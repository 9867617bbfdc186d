/*
 * Registers a layout element as "about" and fills its labels from the version attributes in the
 * repository. The constructor fills them once, then connects refresh() to a notification wrapper
 * and activates it. Each notification rereads all the labels, whichever attribute changed.
 */
#include "BasicLayoutElementAbout.h"

#include "ui_BasicLayoutElementAbout.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>
#include <Shared/VersionInformation/IdentifierMapping.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QLabel>

namespace {

// Constructed during static initialization, so the element registers itself without a call from
// here.
const Shared::Layout::LayoutElementSelfRegistration<BasicLayoutElementAbout>
    BasicLayoutElementAboutRegistration({QStringLiteral("about"), QStringLiteral("About")});

const QString BasicLayoutElementAboutVersion = QStringLiteral("version");
} // namespace

BasicLayoutElementAbout::BasicLayoutElementAbout(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr)
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::BasicLayoutElementAbout>())
{
    m_ui->setupUi(this);
    // Without a repository the wrapper stays null and refresh(), which uses the repository
    // unchecked, is never reached.
    if (!getAppConfig())
        return;
    // The "*" stands where refresh() puts an identifier, so one wrapper serves all three
    // attributes.
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(
        getAppConfig(),
        getAttributePath(Shared::GuiContexts::Versions, BasicLayoutElementAboutVersion,
                         QStringLiteral("*")),
        true, false);
    // Fills the labels at once instead of leaving them until the first change.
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
        {m_ui->lblProductValue, Shared::VersionInformation::ProductName},
        {m_ui->lblVersionValue, Shared::VersionInformation::FileVersion},
        {m_ui->lblCopyRightValue, Shared::VersionInformation::LegalCopyright}};
    for (const auto &[label, identifier] : labels) {
        const auto attribute = query->getAttribute(
            getAttributePath(Shared::GuiContexts::Versions, BasicLayoutElementAboutVersion,
                             mapping.getIdentifierStringByIdentifier(identifier)));
        // Declared inside the loop, so one label's value cannot carry over to the next.
        QVariant value;
        // A missing attribute or a failed read clears the label, so no outdated text remains after
        // a refresh.
        label->setText(attribute && attribute->readValue(value, 0) ? value.toString() : QString());
    }
}
