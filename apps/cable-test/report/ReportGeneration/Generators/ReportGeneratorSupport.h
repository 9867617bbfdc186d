#pragma once

#include <ReportGeneration/AbstractSectionGeneratorEditorFormWidget.h>

#include <CommonDRELM/DataEntry.h>

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QVariant>
#include <QWidget>

// Small pieces that the report generator and its sections share.
namespace ReportGeneration::Generators::Support {

// The language the application shows; the default locale when it holds none.
inline QLocale CurrentLocale()
{
    const QVariant language = qApp ? qApp->property("current_language") : QVariant();
    return language.canConvert<QLocale>() ? language.value<QLocale>() : QLocale();
}

// The rich-text comment of a section's editor page; empty without page.
inline QString CommentHtml(QWidget *page)
{
    const auto *form = qobject_cast<AbstractSectionGeneratorEditorFormWidget *>(page);
    return form ? form->getCommentHtml() : QString();
}

// "<description of the property>: <text>".
inline QString Labelled(const CommonDRELM::DataEntry &entry, const QString &property,
                        const QString &text)
{
    return entry.getProperty(property).getDescription() + QStringLiteral(": ") + text;
}

// A data source's value of the column name through its index; another name clears ok.
template<typename Source>
QVariant ValueByName(const Source &source, const QString &column, bool *ok, int role)
{
    const int index = source.columnIndexByName(column);
    if (index >= 0)
        return source.value(index, ok, role);
    if (ok)
        *ok = false;
    return QVariant();
}

} // namespace ReportGeneration::Generators::Support
