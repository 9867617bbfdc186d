#include "CurrentPageSize.h"

#include <QEvent>
#include <QStackedWidget>
#include <QVariant>

namespace Shared::Widgets {
namespace {

const char *const cOwnSizePolicyProperty = "stackPageOwnSizePolicy";

void CurrentPageSizeApply(QStackedWidget *stack)
{
    QWidget *current = stack->currentWidget();
    for (int index = 0; index < stack->count(); ++index) {
        QWidget *page = stack->widget(index);
        const QVariant own = page->property(cOwnSizePolicyProperty);
        if (!own.isValid())
            page->setProperty(cOwnSizePolicyProperty, QVariant::fromValue(page->sizePolicy()));
        const QSizePolicy policy = page == current
                                       ? page->property(cOwnSizePolicyProperty).value<QSizePolicy>()
                                       : QSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        if (page->sizePolicy() != policy)
            page->setSizePolicy(policy);
    }
    stack->updateGeometry();
}

// Pages added later reach the stack's layout before its next layout request.
class CurrentPageSizeFilter : public QObject
{
public:
    explicit CurrentPageSizeFilter(QStackedWidget *stack) : QObject(stack), m_stack(stack) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_stack && event->type() == QEvent::LayoutRequest)
            CurrentPageSizeApply(m_stack);
        return false;
    }

private:
    QStackedWidget *m_stack;
};

} // namespace

void SizeStackToCurrentPage(QStackedWidget *stack)
{
    if (!stack)
        return;
    stack->installEventFilter(new CurrentPageSizeFilter(stack));
    QObject::connect(stack, &QStackedWidget::currentChanged, stack,
                     [stack] { CurrentPageSizeApply(stack); });
    CurrentPageSizeApply(stack);
}

} // namespace Shared::Widgets
