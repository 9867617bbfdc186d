#pragma once

#include <QLayout>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace PellwickFormTests {

// One object of a screen's form: its name, its class and the name of the layout or widget that
// holds it.
struct FormRow
{
    const char *name;
    const char *className;
    const char *holder;
};

// The name of the named layout that holds the widget, else of its parent widget (pages of a
// stacked widget, parts of a splitter).
inline QString FormHolderOf(const QWidget &form, const QWidget *widget)
{
    for (const QLayout *layout : form.findChildren<QLayout *>()) {
        if (!layout->objectName().isEmpty() && layout->indexOf(const_cast<QWidget *>(widget)) >= 0)
            return layout->objectName();
    }
    return widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
}

// The layout's parent layout, else the widget it lays out.
inline QString FormHolderOf(const QLayout *layout)
{
    if (const auto *outer = qobject_cast<const QLayout *>(layout->parent()))
        return outer->objectName();
    return layout->parentWidget() ? layout->parentWidget()->objectName() : QString();
}

// The holder's name of a widget or layout of the form.
inline QString FormHolderOf(const QWidget &form, const QObject *object)
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    return widget ? FormHolderOf(form, widget)
                  : FormHolderOf(qobject_cast<const QLayout *>(object));
}

// The rows the form does not follow, each as "name: what differs"; empty when it follows all.
// Elements placed inside the form have forms of their own, whose names may repeat the form's:
// a row holds when one object of its name is of its class in its holder.
inline QStringList FormRowsNotFollowed(const QWidget &form, const std::vector<FormRow> &rows)
{
    QStringList differences;
    for (const FormRow &row : rows) {
        const QString name = QString::fromLatin1(row.name);
        const QList<QObject *> found = form.findChildren<QObject *>(name);
        QString difference = name + QStringLiteral(": missing");
        for (const QObject *object : found) {
            const QString holder = FormHolderOf(form, object);
            if (!object->inherits(row.className)) {
                difference = name + QStringLiteral(": a ") +
                             QString::fromLatin1(object->metaObject()->className());
            } else if (holder != QLatin1String(row.holder)) {
                difference = name + QStringLiteral(": in ") + holder;
            } else {
                difference.clear();
                break;
            }
        }
        if (!difference.isEmpty())
            differences << difference;
    }
    return differences;
}

} // namespace PellwickFormTests
