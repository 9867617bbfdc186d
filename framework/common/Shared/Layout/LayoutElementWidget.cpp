#include "LayoutElementWidget.h"

#include <QEvent>
#include <QHideEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace Shared::Layout {

namespace {

// The state reports can be queued and spied on: their type is known under the name the signal
// uses as well.
void LayoutElementWidgetRegisterMetaType()
{
    static const int type = [] {
        qRegisterMetaType<LayoutElementWidget::LayoutElementWidgetProperty>(
            "Shared::Layout::LayoutElementWidget::LayoutElementWidgetProperty");
        return qRegisterMetaType<LayoutElementWidget::LayoutElementWidgetProperty>(
            "LayoutElementWidgetProperty");
    }();
    Q_UNUSED(type)
}

QWidget *LayoutElementWidgetParent(const Orientation &orientation, QWidget *parent)
{
    return parent ? parent : orientation.container.data();
}

} // namespace

LayoutElementWidget::LayoutElementWidget(const Orientation &orientation, QWidget *parent)
    : TranslatableWidget(LayoutElementWidgetParent(orientation, parent),
                         [this]() { retranslateUi(); })
    , m_orientation(orientation)
{
    LayoutElementWidgetRegisterMetaType();
    connect(this, &LayoutElementWidget::layoutElementStateChanged, this,
            &LayoutElementWidget::onLayoutElementStateChanged);

    const QJsonObject options = m_orientation.specificationElement.getOptions();
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        setProperty(it.key().toLatin1().constData(), it.value().toVariant());

    style()->unpolish(this);
    style()->polish(this);
    update();
}

LayoutElementWidget::~LayoutElementWidget() = default;

bool LayoutElementWidget::isUiInitialized() const
{
    return m_uiInitialized;
}

void LayoutElementWidget::setVisible(bool visible)
{
    if (m_orientation.container)
        m_orientation.container->setVisible(visible);
    Q_EMIT layoutElementStateChanged(Visible, visible);
    TranslatableWidget::setVisible(visible);
}

void LayoutElementWidget::initializeUi()
{}

void LayoutElementWidget::retranslateUi()
{}

Orientation LayoutElementWidget::getOrientation() const
{
    return m_orientation;
}

void LayoutElementWidget::showEvent(QShowEvent *event)
{
    Q_EMIT layoutElementStateChanged(Visible, true);
    TranslatableWidget::showEvent(event);
}

void LayoutElementWidget::hideEvent(QHideEvent *event)
{
    // A spontaneous hide is the window system's (a minimised window), not the element's.
    if (!event->spontaneous())
        Q_EMIT layoutElementStateChanged(Visible, false);
    TranslatableWidget::hideEvent(event);
}

void LayoutElementWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange && parent())
        retranslateUi();
    TranslatableWidget::changeEvent(event);
}

void LayoutElementWidget::paintEvent(QPaintEvent *)
{
    // Paint the background like a plain styled widget, so style sheets apply to elements.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LayoutElementWidget::onLayoutElementStateChanged(const LayoutElementWidgetProperty &state,
                                                      const QVariant &value)
{
    if (state != Visible || !value.toBool() || m_uiInitialized)
        return;
    initializeUi();
    m_uiInitialized = true;
}

} // namespace Shared::Layout
