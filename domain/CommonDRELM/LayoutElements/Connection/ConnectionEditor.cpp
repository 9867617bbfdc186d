/*
 * Keeps a stack of connection editors and a row of select buttons in step with the
 * active-connections counters. A counter's path yields a class and a series, and this pair
 * identifies both the page and its button: adding creates the two together, and removal finds them
 * by the pair and deletes them. Paths arrive from the notification wrapper and, once at
 * construction, from a direct query; both go through onNewClassSeriesAdded, which ignores a pair
 * that has its page already.
 */
#include "ConnectionEditor.h"

#include "ui_ConnectionEditor.h"

#include <CommonDRELM/ClassSeriesInstance.h>
#include <CommonDRELM/ConfigurationAttributes.h>
#include <CommonDRELM/LayoutElements/LayoutElementSupport.h>
#include <CommonDRELM/Widgets/Connection/ConnectionEditorBase.h>
#include <CommonDRELM/Widgets/Connection/TabOrder.h>

#include <Shared/Layout/LayoutElementSelfRegistration.h>

#include <QToolButton>

namespace CommonDRELM::LayoutElements::Connection {

namespace {

const Shared::Layout::LayoutElementSelfRegistration<ConnectionEditor>
    ConnectionEditorRegistration({QStringLiteral("ConnectionEditor")});

// Dynamic properties of the select buttons; removal and retranslation tell by them which class and
// series a button belongs to.
const char *const EditorClassProperty = "class_id";
const char *const EditorSeriesProperty = "series_id";

} // namespace

ConnectionEditor::ConnectionEditor(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                                   const Shared::Layout::Orientation &orientation)
    : Shared::Layout::LayoutElementWidget(orientation, nullptr)
    , Utilities::GuiContextVisitor(context)
    , m_form(std::make_unique<Ui::ConnectionEditor>())
{
    m_form->setupUi(this);
    m_countersNotification = Support::WatchActiveConnectionsCounters(*this);
    connect(m_countersNotification.get(), &Utilities::NotificationWrapper::updateSuccessful, this,
            [this](const QString &path) { onNewClassSeriesAdded(path); });
    connect(m_countersNotification.get(), &Utilities::NotificationWrapper::pathDeleted, this,
            [this](const QString &path) { onClassSeriesRemoved(path); });
    // A counter may be delivered by the wrapper and returned by the query below as well; the
    // duplicate check in onNewClassSeriesAdded() makes the second call do nothing.
    m_countersNotification->setActive(true);

    // Queried once the wrapper delivers, so that no counter made meanwhile is missed.
    for (const QString &path : Support::ActiveConnectionsCounterPaths(*this))
        onNewClassSeriesAdded(path);
}

ConnectionEditor::~ConnectionEditor() = default;

bool ConnectionEditor::classSeriesOf(const QString &path, const int &minimum,
                                     QString &classIdentification,
                                     QString &seriesIdentification) const
{
    const QStringList elements =
        ConfigurationAttributes::SplitPath(ConfigurationAttributes::AppConfigOf(*this), path);
    // With a minimum of 2 or more the indexes below cannot become negative. For the five elements
    // a, b, c, d, e and a minimum of 4, the class is c and the series is d.
    if (elements.size() <= minimum)
        return false;
    classIdentification = elements.at(elements.size() - 3);
    seriesIdentification = elements.at(elements.size() - 2);
    return true;
}

void ConnectionEditor::showButtonRowForPages()
{
    // The count drops as soon as removeWidget() is called, so the removal can call this before the
    // deferred deletion has run.
    m_form->widgetConnectionButtons->setVisible(m_form->swConnectionEditors->count() > 1);
}

void ConnectionEditor::onNewClassSeriesAdded(const QString &path)
{
    using CommonDRELM::Widgets::Connection::ConnectionEditorBase;
    QString classIdentification;
    QString seriesIdentification;
    if (!classSeriesOf(path, 4, classIdentification, seriesIdentification))
        return;
    // Compared by class and series rather than by path, so two paths that give the same pair share
    // one page.
    for (const auto *editor : m_form->swConnectionEditors->findChildren<ConnectionEditorBase *>()) {
        if (editor->getClassIdentification() == classIdentification &&
            editor->getSeriesIdentification() == seriesIdentification)
            return;
    }
    if (!ClassSeriesInstance::HasConnectionEditor(classIdentification, seriesIdentification))
        return;

    ConnectionEditorBase *editor = ClassSeriesInstance::CreateConnectionEditor(
        getContext(), classIdentification, seriesIdentification, this);
    QToolButton *button = ClassSeriesInstance::CreateConnectionEditorSelectButton(
        classIdentification, seriesIdentification, this);
    // A page without a button could not be selected, and a button without a page would have
    // nothing to show, so one half alone is discarded.
    if (!editor || !button) {
        if (editor)
            editor->deleteLater();
        if (button)
            button->deleteLater();
        return;
    }
    // Adding makes the editor a child of the stack, where the duplicate check and the removal look
    // for it.
    m_form->swConnectionEditors->addWidget(editor);
    m_form->layoutConnectEditorButtons->addWidget(button);
    // The device type buttons above, then the fields of the editors.
    Widgets::Connection::ChainTabStopsInReadingOrder(
        this, {m_form->widgetConnectionButtons, m_form->swConnectionEditors});
    showButtonRowForPages();
    // The first page put into an empty stack becomes the current one, so its button starts
    // checked; a later page leaves the current one in place and its button starts unchecked.
    if (button->isCheckable())
        button->setChecked(m_form->swConnectionEditors->currentWidget() == editor);
    // With the button as context the connection ends when the button is destroyed, so the captured
    // pointer to it is not used afterwards.
    connect(
        button, &QToolButton::clicked, button,
        [this, button, editor]() {
            // Clicking a checked button has just toggled it off; setting the states here checks it
            // again and unchecks the others.
            for (auto *other : findChildren<QToolButton *>())
                other->setChecked(other == button);
            m_form->swConnectionEditors->setCurrentWidget(editor);
        },
        Qt::DirectConnection);
    // A child's isVisible() is false until the element itself is shown, so during construction
    // this only clears an explicit hide and the caption appears with the element.
    if (!m_form->lblCaption->isVisible())
        m_form->lblCaption->setVisible(true);
}

void ConnectionEditor::onClassSeriesRemoved(const QString &path)
{
    using CommonDRELM::Widgets::Connection::ConnectionEditorBase;
    QString classIdentification;
    QString seriesIdentification;
    if (!classSeriesOf(path, 3, classIdentification, seriesIdentification))
        return;
    // findChildren() returns a list of its own, so taking pages out does not disturb the loop.
    // deleteLater() leaves the destruction to the event loop, after any handler of the editor that
    // is still running.
    for (auto *editor : m_form->swConnectionEditors->findChildren<ConnectionEditorBase *>()) {
        if (editor->getClassIdentification() == classIdentification &&
            editor->getSeriesIdentification() == seriesIdentification) {
            m_form->swConnectionEditors->removeWidget(editor);
            editor->deleteLater();
        }
    }
    for (auto *button : m_form->widgetConnectionButtons->findChildren<QToolButton *>()) {
        if (button->property(EditorClassProperty).toString() == classIdentification &&
            button->property(EditorSeriesProperty).toString() == seriesIdentification) {
            m_form->layoutConnectEditorButtons->removeWidget(button);
            button->deleteLater();
        }
    }
    showButtonRowForPages();
}

void ConnectionEditor::retranslateUi()
{
    m_form->lblCaption->setText(QCoreApplication::translate(
        "ConnectionEditor", "Please select one of the available device types"));
    for (auto *button : m_form->widgetConnectionButtons->findChildren<QToolButton *>()) {
        // The caption is fetched anew from class and series, so the button needs no stored source
        // text.
        button->setText(ClassSeriesInstance::GetConnectionEditorButtonCaption(
            button->property(EditorClassProperty).toString(),
            button->property(EditorSeriesProperty).toString()));
    }
}

} // namespace CommonDRELM::LayoutElements::Connection
