#pragma once

#include <Shared/Localization/TranslatableWidget.h>

#include <Utilities/ApplicationPlugins/ApplicationPluginInterface.h>

#include <QIcon>
#include <QPointer>
#include <QString>

#include <memory>

class QAbstractButton;
class QToolButton;

namespace Ui {
class CollapsedApplicationEntriesContainer;
}

namespace Widgets {

class ApplicationIconButton;
class EntryIconButton;

// One application in the collapsed navigation bar: its icon button and, while that is checked,
// a column of small buttons that mirror the entry buttons of the application's control widget.
class CollapsedApplicationEntriesContainer : public Shared::Localization::TranslatableWidget
{
    Q_OBJECT

public:
    explicit CollapsedApplicationEntriesContainer(QWidget *parent);
    ~CollapsedApplicationEntriesContainer() override;

    // Takes the application and mirrors its control widget; once only.
    void
    setApplication(const Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr &application);
    // Creates the application button and mirrors the buttons of the watched widget; does nothing
    // when there is a button already or no watched widget.
    void initialize(int order, const QString &identification, const QString &name,
                    const QIcon &icon, QWidget *watchedWidget);
    void addEntryButton(QAbstractButton *button);
    QPointer<ApplicationIconButton> getApplicationButton() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void applicationButtonClicked(bool checked);

public Q_SLOTS:
    void refresh();
    void onApplicationButtonToggled(bool checked);
    void onEntryButtonClicked(bool checked);

private:
    void retranslate();
    void addMirror(QAbstractButton *button, bool checkable, bool checked);
    QToolButton *findMirror(const QString &entryIdentification) const;

    std::unique_ptr<Ui::CollapsedApplicationEntriesContainer> m_ui;
    QPointer<ApplicationIconButton> m_applicationButton;
    QPointer<QWidget> m_watchedWidget;
    Utilities::ApplicationPlugins::ApplicationPluginInterfacePtr m_application;
};

} // namespace Widgets
