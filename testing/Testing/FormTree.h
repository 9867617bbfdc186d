#pragma once

#include <QLayout>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace Testing {

// One object of a screen's form: its name, its class and the name of the layout or widget that
// holds it.
struct FormObject
{
    const char *name;
    const char *className;
    const char *holder;
};

// The named layout that holds the object, else the widget it lives in (group boxes, pages);
// for a layout, its parent layout, else the widget it lays out.
inline QString FormHolder(const QWidget &form, const QObject *object)
{
    if (const auto *layout = qobject_cast<const QLayout *>(object)) {
        if (const auto *outer = qobject_cast<const QLayout *>(layout->parent()))
            return outer->objectName();
        return layout->parentWidget() ? layout->parentWidget()->objectName() : QString();
    }
    auto *widget = qobject_cast<QWidget *>(const_cast<QObject *>(object));
    for (const QLayout *layout : form.findChildren<QLayout *>()) {
        if (!layout->objectName().isEmpty() && layout->indexOf(widget) >= 0)
            return layout->objectName();
    }
    return widget && widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
}

// The objects the form does not hold as listed, each as "name: what differs"; empty when it
// holds all. The form's own layout is listed with the form's object name as its holder.
inline QStringList FormObjectsNotHeld(const QWidget &form, const std::vector<FormObject> &objects)
{
    QStringList differences;
    for (const FormObject &object : objects) {
        const QString name = QString::fromLatin1(object.name);
        QString difference = name + QStringLiteral(": missing");
        for (const QObject *found : form.findChildren<QObject *>(name)) {
            const QString holder = FormHolder(form, found);
            if (!found->inherits(object.className)) {
                difference = name + QStringLiteral(": a ") +
                             QString::fromLatin1(found->metaObject()->className());
            } else if (holder != QLatin1String(object.holder)) {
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

} // namespace Testing
