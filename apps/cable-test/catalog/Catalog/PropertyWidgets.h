#pragma once

#include <CommonDRELM/DataEntry.h>
#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <QBoxLayout>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;

// The property display widgets of the catalogue's editors. A widget is named by the key prefix
// (empty, or the type key) followed by its property's name, see PropertyWidgetName.
namespace Catalog {

// Closes the widgets, takes them out of their parents and deletes them later.
void DiscardPropertyWidgets(const QList<CommonDRELM::DataEntryPropertyDisplayWidget *> &widgets);

// Makes a widget below owner for every searchable property of the entry, in the order of the
// searchable paths. A later path ending in a name that has a widget already only shows its value
// there. Every new widget, named already, goes to placeNew with its property's name.
void BuildPropertyWidgets(QWidget *owner,
                          const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                          const CommonDRELM::DataEntryPtr &entry, const QString &elementId,
                          bool readOnly, const QString &keyPrefix,
                          const std::function<void(CommonDRELM::DataEntryPropertyDisplayWidget *,
                                                   const QString &)> &placeNew);

// The widgets below owner of the property, found by name pattern.
QList<CommonDRELM::DataEntryPropertyDisplayWidget *>
FindPropertyWidgets(const QObject *owner, const QString &keyPrefix, const QString &propertyName);

// Checks every visible widget of the entry's properties and every hidden one whose value is no
// longer the one BuildPropertyWidgets gave it, marks the invalid ones and shows them, gives the
// first of them the focus, and hands each widget's property name and value to write: all of them,
// or with skipInvalid only those of the valid and the unchecked widgets. False when a checked
// widget is invalid or write refuses a value.
bool ApplyPropertyWidgetValues(const QObject *owner, const CommonDRELM::DataEntry &entry,
                               const QString &keyPrefix, bool skipInvalid,
                               const std::function<bool(const QString &, const QVariant &)> &write);

// Hands every edit the editor announces (propertyValueEdited) to the widget, but its own.
template<typename Editor>
void ForwardOtherPropertyEdits(Editor *editor, CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                               const QString &propertyName)
{
    QObject::connect(editor, &Editor::propertyValueEdited, widget,
                     [widget, propertyName](const QString &edited, const QVariant &value) {
                         if (edited != propertyName)
                             widget->handlePropertyInContextChanged(edited, value);
                     });
}

// Appends the widget to the layout, shown when visible, and lets the editor announce the
// widget's edits to all its other widgets.
template<typename Editor>
void PlacePropertyWidget(Editor *editor, QBoxLayout *layout,
                         CommonDRELM::DataEntryPropertyDisplayWidget *widget,
                         const QString &propertyName, bool visible)
{
    // Appended first: the layout reparents the widget, which hides it.
    layout->addWidget(widget);
    widget->setVisible(visible);
    QObject::connect(widget, &CommonDRELM::DataEntryPropertyDisplayWidget::valueChanged, editor,
                     [editor, propertyName](const QVariant &value) {
                         Q_EMIT editor->propertyValueEdited(propertyName, value);
                     });
    ForwardOtherPropertyEdits(editor, widget, propertyName);
}

} // namespace Catalog
