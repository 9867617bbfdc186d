/*
 * Builds, refreshes, checks and discards the property fields of an editor. Fields are found again
 * by their object names, so no list of them is kept. BuildPropertyWidgets() also notes in each
 * field the value it was given, and ApplyPropertyWidgetValues() compares against that note to tell
 * whether a hidden field was edited.
 */
#include "PropertyWidgets.h"

#include "PropertyWidgetName.h"

#include <CommonDRELM/DataEntryPropertyDisplayWidget.h>
#include <CommonDRELM/DataEntryRegisterFactory.h>

#include <QScrollArea>
#include <QWidget>

namespace Catalog {

namespace {

// The value a widget was given by its editor; a hidden widget holding another was edited.
const char *const cPropertyWidgetGivenValue = "catalog_given_value";

// Brings the field into sight and gives it the keyboard, so that the operator can mend it.
void FocusPropertyWidget(QWidget *widget)
{
    // Goes all the way up, so that nested scroll areas each scroll to the field.
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(parent))
            area->ensureWidgetVisible(widget);
    QWidget *target = widget;
    // The first enabled child that takes focus gets it; isVisibleTo() asks about visibility within
    // the field, whatever its page's state. Without such a child the field itself is the target.
    for (auto *child : widget->findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus && child->isEnabled() &&
            child->isVisibleTo(widget)) {
            target = child;
            break;
        }
    target->setFocus(Qt::OtherFocusReason);
}

} // namespace

void DiscardPropertyWidgets(const QList<CommonDRELM::DataEntryPropertyDisplayWidget *> &widgets)
{
    for (auto *widget : widgets) {
        widget->close();
        // Taken out of its parent now, because deleteLater() waits for the event loop: a rebuild
        // that follows at once would otherwise find the old widget by name and reuse it.
        widget->setParent(nullptr);
        widget->deleteLater();
    }
}

void BuildPropertyWidgets(QWidget *owner,
                          const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                          const CommonDRELM::DataEntryPtr &entry, const QString &elementId,
                          bool readOnly, const QString &keyPrefix,
                          const std::function<void(CommonDRELM::DataEntryPropertyDisplayWidget *,
                                                   const QString &)> &placeNew)
{
    if (!entry)
        return;
    const auto factory = CommonDRELM::DataEntryRegisterFactorySingleton::getInstance();
    for (const QStringList &path :
         CommonDRELM::FindSearchablePropertiesForDataEntry(CommonDRELM::DataEntryConstPtr(entry))) {
        CommonDRELM::DataEntryConstPtr owningEntry;
        CommonDRELM::DataEntryProperty property;
        // A path that leads to no property in this entry gets no field.
        if (!entry->findNestedPropertyEntry(path, owningEntry, property))
            continue;
        const QString propertyName = property.getName();
        const QString name = PropertyWidgetName(keyPrefix + propertyName);
        if (auto *existing =
                owner->findChild<CommonDRELM::DataEntryPropertyDisplayWidget *>(name)) {
            existing->setPropertyValue(factory->formatNestedProperty(entry, path));
            // Read back from the widget, not taken from the formatted value: the later comparison
            // uses getPropertyValue() too, so a value the widget changes on input does not count
            // as an edit.
            existing->setProperty(cPropertyWidgetGivenValue, existing->getPropertyValue());
            existing->setDisplayFlag(CommonDRELM::DataEntryPropertyDisplayWidget::ReadOnly,
                                     readOnly);
            continue;
        }
        auto *widget = factory->createNestedPropertyDisplayWidget(reader, entry, elementId, path,
                                                                  readOnly, owner);
        if (!widget)
            continue;
        // Named before the next path is handled, so that a second path ending in the same property
        // name finds this widget.
        widget->setObjectName(name);
        widget->setProperty(cPropertyWidgetGivenValue, widget->getPropertyValue());
        placeNew(widget, propertyName);
    }
}

QList<CommonDRELM::DataEntryPropertyDisplayWidget *>
FindPropertyWidgets(const QObject *owner, const QString &keyPrefix, const QString &propertyName)
{
    // The digest keeps similar names apart: on plain text a pattern for "Name" would also match
    // "LastName".
    return owner->findChildren<CommonDRELM::DataEntryPropertyDisplayWidget *>(
        PropertyWidgetPattern(keyPrefix + propertyName));
}

bool ApplyPropertyWidgetValues(const QObject *owner, const CommonDRELM::DataEntry &entry,
                               const QString &keyPrefix, bool skipInvalid,
                               const std::function<bool(const QString &, const QVariant &)> &write)
{
    bool result = true;
    QWidget *firstInvalid = nullptr;
    // A copy: writing may change the entry's properties.
    const QList<QString> propertyNames = entry.getPropertyNames();
    for (const QString &propertyName : propertyNames) {
        for (auto *widget : FindPropertyWidgets(owner, keyPrefix, propertyName)) {
            // A hidden widget edited while it was shown is checked like a shown one, and shown
            // again when it is invalid; one still holding what it was given is not.
            const bool edited =
                widget->getPropertyValue() != widget->property(cPropertyWidgetGivenValue);
            // isHidden() is about the widget's own state, so a field on a page that is not
            // displayed still counts as shown. A hidden field given "5" and still holding "5" goes
            // unchecked; one changed to an invalid "x" is checked and shown.
            if (!widget->isHidden() || edited) {
                const bool valid = widget->hasValidValue();
                widget->setDisplayFlag(CommonDRELM::DataEntryPropertyDisplayWidget::InvalidValue,
                                       !valid);
                if (!valid) {
                    widget->show();
                    if (!firstInvalid)
                        firstInvalid = widget;
                }
                result = result && valid;
                // Leaves the entry's former value in place for this property.
                if (!valid && skipInvalid)
                    continue;
            }
            // The write stands first, so it runs even when an earlier field has already made the
            // result false.
            result = write(widget->getPropertyName(), widget->getPropertyValue()) && result;
        }
    }
    // Focus moves once, after the loop has shown all invalid fields.
    if (firstInvalid)
        FocusPropertyWidget(firstInvalid);
    return result;
}

} // namespace Catalog
