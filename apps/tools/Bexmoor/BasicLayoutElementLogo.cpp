#include "BasicLayoutElementLogo.h"

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QLabel>
#include <QVBoxLayout>

namespace {

const Shared::Layout::LayoutElementSelfRegistration<BasicLayoutElementLogo>
    BasicLayoutElementLogoRegistration({QStringLiteral("logo"), QStringLiteral("Logo")});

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
    : LayoutElementWidget(orientation, nullptr), GuiContextVisitor(context)
{
    setObjectName(QStringLiteral("BasicLayoutElementLogo"));
    resize(169, 108);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(9, 9, 9, 9);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("logo"));
    m_label->setAutoFillBackground(false);
    m_label->setFrameShape(QFrame::NoFrame);
    m_label->setLineWidth(0);
    layout->addWidget(m_label);
    if (!getAppConfig())
        return;
    const QString path =
        getAttributePath(Shared::GuiContexts::Modules,
                         {QStringLiteral("layouts"), getOrientation().applicationIdentification,
                          QStringLiteral("layout"), QStringLiteral("logo_instance")});
    m_wrapper = std::make_shared<Utilities::NotificationWrapper>(getAppConfig(), path, true, false);
    QVariant value;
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
    if (!m_logo.isNull())
        scaleLogo();
}

void BasicLayoutElementLogo::showLogo(const QPixmap &logo)
{
    m_logo = logo;
    if (m_logo.isNull())
        m_label->setPixmap(QPixmap());
    else
        scaleLogo();
}

void BasicLayoutElementLogo::scaleLogo()
{
    // Always from the stored pixmap, so that growing again loses no quality.
    m_label->setPixmap(
        m_logo.scaled(m_label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
