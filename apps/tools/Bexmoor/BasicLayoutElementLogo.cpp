/*
 * Shows a pixmap from a repository attribute, scaled to fit a label. The initial value and later
 * notifications take the same way: they are converted to a pixmap and handed to showLogo(), which
 * keeps it unscaled in m_logo. The label's picture is derived from that member, again on each
 * resize.
 */
#include "BasicLayoutElementLogo.h"

#include "ui_BasicLayoutElementLogo.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

namespace {

const Shared::Layout::LayoutElementSelfRegistration<BasicLayoutElementLogo>
    BasicLayoutElementLogoRegistration({QStringLiteral("logo"), QStringLiteral("Logo")});

// Converts on a copy, because QVariant::convert() changes the variant in place. An invalid or
// unconvertible value gives a null pixmap, which showLogo() takes as no logo.
QPixmap BasicLayoutElementLogoPixmap(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QPixmap>())
        return value.value<QPixmap>();
    QVariant converted = value;
    return converted.convert(qMetaTypeId<QPixmap>()) ? converted.value<QPixmap>() : QPixmap();
}

} // namespace

BasicLayoutElementLogo::BasicLayoutElementLogo(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Layout::Orientation &orientation)
    : LayoutElementWidget(orientation, nullptr)
    , GuiContextVisitor(context)
    , m_ui(std::make_unique<Ui::BasicLayoutElementLogo>())
{
    m_ui->setupUi(this);
    if (!getAppConfig())
        return;
    // The application identification is part of the path, so each layout application has a logo
    // attribute of its own.
    const QString path =
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("layouts"), getOrientation().applicationIdentification,
                          QStringLiteral("layout"), QStringLiteral("logo_instance")});
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(getAppConfig(), path, true, false);
    QVariant value;
    // If nothing is read, the value stays invalid and the label is left empty.
    getAppConfig()->getAttributesQueryInterface()->readAttributeValue(path, value, 0);
    showLogo(BasicLayoutElementLogoPixmap(value));
    m_wrapper->connectUpdateHandler(std::function<void(const QVariant &)>(
        [this](const QVariant &logo) { showLogo(BasicLayoutElementLogoPixmap(logo)); }));
    m_wrapper->setActive(true);
}

BasicLayoutElementLogo::~BasicLayoutElementLogo() = default;

void BasicLayoutElementLogo::resizeEvent(QResizeEvent *event)
{
    LayoutElementWidget::resizeEvent(event);
    // Resizes also arrive while there is no logo, and scaling a null pixmap would only log a
    // warning.
    if (!m_logo.isNull())
        scaleLogo();
}

void BasicLayoutElementLogo::showLogo(const QPixmap &logo)
{
    // Stored first, because scaleLogo() and later resizes read the member.
    m_logo = logo;
    if (m_logo.isNull())
        m_ui->logo->setPixmap(QPixmap());
    else
        scaleLogo();
}

// The whole logo stays visible with its proportions: a 200x100 pixmap in a 100x100 label is drawn
// at 100x50.
void BasicLayoutElementLogo::scaleLogo()
{
    // Always from the stored pixmap, so that growing again loses no quality.
    m_ui->logo->setPixmap(
        m_logo.scaled(m_ui->logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
