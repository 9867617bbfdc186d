#pragma once

// The pieces of the service modules whose main widget is a stack of pages chosen by a "state"
// attribute, written by the buttons of their control widget and of their invalid-state page.
#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/ApplicationModules/FormBuilding.h>
#include <Utilities/NotificationWrapper.h>

#include <QBoxLayout>
#include <QFont>
#include <QStackedWidget>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::ApplicationModules {

// A button that writes a state value.
struct ServicePageButton
{
    QString objectName;
    QString text;
    QString iconPath;
    QString state;
};

// The page of a state value: its position in the states (exact text), 0 when it is not there.
// A value of another type counts as its text; one without text as the empty text.
inline Q_DECL_HIDDEN int ServicePageIndex(const QVariant &value, const QStringList &states)
{
    const QString text = value.canConvert<QString>() ? value.toString() : QString();
    const int index = states.indexOf(text);
    return index > 0 ? index : 0;
}

// Adds a flat button with a 24 x 24 icon per entry, selected by the main program's style
// sheets through the sub-style, which the owner translates in its own context; a click writes
// the entry's state to the attribute. A mapper without repository maps nothing, and the buttons
// do nothing.
inline Q_DECL_HIDDEN void AddServicePageButtons(
    QWidget *owner, QWidget *parent, QBoxLayout *layout,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &statePath, const QList<ServicePageButton> &buttons, const QString &subStyle)
{
    auto *mapper = new AbstractButtonsToAttributeValueMapper(owner, repository, statePath);
    for (const ServicePageButton &entry : buttons) {
        QPushButton *button =
            CreateNamedButton(parent, entry.objectName, entry.text, entry.iconPath);
        button->setIconSize(QSize(24, 24));
        button->setFlat(true);
        button->setProperty("subStyle", subStyle);
        layout->addWidget(button);
        mapper->addButtonToValueMapping(button, entry.state);
    }
}

// The page of an invalid state: the warning, and the buttons between two spacers; the texts
// come translated by the owner.
inline Q_DECL_HIDDEN QWidget *CreateInvalidStatePage(
    QWidget *owner,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &statePath, const QList<ServicePageButton> &buttons, int spacerHeight,
    bool withoutMargins, const QString &warningText, const QString &subStyle)
{
    auto *page = CreateNamedWidget<QWidget>(nullptr, QStringLiteral("pageUnknown"));
    auto *layout = new QVBoxLayout(page);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    if (withoutMargins)
        layout->setContentsMargins(0, 0, 0, 0);
    QLabel *warning = CreateNamedLabel(page, QStringLiteral("labelWarning"), warningText);
    QFont font = warning->font();
    font.setPointSize(12);
    warning->setFont(font);
    warning->setAlignment(Qt::AlignCenter);
    layout->addWidget(warning);
    layout->addItem(
        new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
    AddServicePageButtons(owner, page, layout, repository, statePath, buttons, subStyle);
    layout->addItem(
        new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
    return page;
}

// Shows the page of each state value the wrapper reports, from its first report on.
inline Q_DECL_HIDDEN void FollowServiceState(NotificationWrapper &wrapper, QStackedWidget *pages,
                                             const QStringList &states)
{
    wrapper.connectUpdateHandler<QVariant>([pages, states](const QVariant &value) {
        pages->setCurrentIndex(ServicePageIndex(value, states));
    });
    wrapper.setActive(true);
}

} // namespace Utilities::ApplicationModules
