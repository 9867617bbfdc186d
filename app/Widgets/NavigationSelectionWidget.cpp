#include "NavigationSelectionWidget.h"

#include <Utilities/AttributeWrapper.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVariant>

namespace Widgets {
namespace {

QToolButton *NavigationSelectionWidgetButton(QWidget *parent, const char *name,
                                             const QString &normalIcon, const QString &activeIcon)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    QIcon icon;
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        icon.addFile(normalIcon, QSize(), QIcon::Normal, state);
        icon.addFile(activeIcon, QSize(), QIcon::Active, state);
    }
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setCheckable(false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    return button;
}

} // namespace

struct NavigationSelectionWidget::Form
{
    QHBoxLayout *horizontalLayout = nullptr;
    QToolButton *toolButtonNavigationCollapse = nullptr;
    QToolButton *toolButtonNavigationType = nullptr;

    void setupUi(QWidget *widget)
    {
        if (widget->objectName().isEmpty())
            widget->setObjectName(QStringLiteral("NavigationSelectionWidget"));
        widget->resize(202, 25);
        widget->setMinimumHeight(25);
        widget->setMaximumHeight(25);
        horizontalLayout = new QHBoxLayout(widget);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        horizontalLayout->addItem(
            new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        toolButtonNavigationCollapse = NavigationSelectionWidgetButton(
            widget, "toolButtonNavigationCollapse",
            QStringLiteral(":/FrameworkGui/Icons/collapse_normal.png"),
            QStringLiteral(":/FrameworkGui/Icons/collapse_hoover.png"));
        horizontalLayout->addWidget(toolButtonNavigationCollapse);
        toolButtonNavigationType = NavigationSelectionWidgetButton(
            widget, "toolButtonNavigationType",
            QStringLiteral(":/FrameworkGui/Icons/detach_normal.png"),
            QStringLiteral(":/FrameworkGui/Icons/detach_hoover.png"));
        horizontalLayout->addWidget(toolButtonNavigationType);

        retranslateUi(widget);
        QMetaObject::connectSlotsByName(widget);
    }

    void retranslateUi(QWidget *widget) const
    {
        widget->setWindowTitle(QCoreApplication::translate("NavigationSelectionWidget", "Form"));
        const QString noStyle = QCoreApplication::translate("NavigationSelectionWidget", "noStyle");
        toolButtonNavigationCollapse->setProperty("subStyle", noStyle);
        toolButtonNavigationType->setProperty("subStyle", noStyle);
    }
};

NavigationSelectionWidget::NavigationSelectionWidget(QWidget *parent)
    : TranslatableWidget(parent,
                         [this] {
                             if (m_form)
                                 m_form->retranslateUi(this);
                         })
    , FrameworkGuiContextUser()
    , m_form(std::make_unique<Form>())
{
    m_mode = std::make_unique<Utilities::AttributeWrapper>(
        getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("mode")),
        Bramlet::Notification::AnyUpdatePoint);
    m_style = std::make_unique<Utilities::AttributeWrapper>(
        getAttributePath(Shared::GuiContexts::Navigation, QStringLiteral("style")),
        Bramlet::Notification::AnyUpdatePoint);
    m_form->setupUi(this);
}

NavigationSelectionWidget::~NavigationSelectionWidget() = default;

void NavigationSelectionWidget::on_toolButtonNavigationType_clicked()
{
    m_mode->setValue(m_mode->getValue<QString>() == QLatin1String("complete")
                         ? QStringLiteral("single")
                         : QStringLiteral("complete"));
}

void NavigationSelectionWidget::on_toolButtonNavigationCollapse_clicked()
{
    m_style->setValue(m_style->getValue<QString>() == QLatin1String("collapsed")
                          ? QStringLiteral("normal")
                          : QStringLiteral("collapsed"));
}

} // namespace Widgets
