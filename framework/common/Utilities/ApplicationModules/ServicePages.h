#pragma once

// The pieces of the service modules whose main widget is a stack of pages chosen by a "state"
// attribute, written by the buttons of their control widget and of their invalid-state page.
#include <Utilities/AbstractButtonsToAttributeValueMapper.h>
#include <Utilities/NotificationWrapper.h>

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QStackedWidget>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::ApplicationModules {

// The page of a state value: its position in the states (exact text), 0 when it is not there.
// A value of another type counts as its text; one without text as the empty text.
inline Q_DECL_HIDDEN int ServicePageIndex(const QVariant &value, const QStringList &states)
{
    const QString text = value.canConvert<QString>() ? value.toString() : QString();
    const int index = states.indexOf(text);
    return index > 0 ? index : 0;
}

// A click on a button writes its state to the attribute. A mapper without repository maps
// nothing, and the buttons do nothing.
inline Q_DECL_HIDDEN void MapServicePageButtons(
    QWidget *owner,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository,
    const QString &statePath, const QList<QPair<QAbstractButton *, QString>> &buttons)
{
    auto *mapper = new AbstractButtonsToAttributeValueMapper(owner, repository, statePath);
    for (const auto &entry : buttons)
        mapper->addButtonToValueMapping(entry.first, entry.second);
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
