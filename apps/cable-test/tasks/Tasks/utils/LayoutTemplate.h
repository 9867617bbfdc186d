#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Tasks::utils {

// The text with every occurrence of each placeholder (case-sensitive, in list order) replaced by
// its value written as JSON string content, so that a value cannot end the string it is pasted
// into or add members to the template.
QString FillLayoutTemplate(QString text, const QList<QPair<QString, QString>> &placeholders);

// The whole text of a template file; false when it does not exist or cannot be read.
bool ReadLayoutTemplate(const QString &path, QString &text);

} // namespace Tasks::utils
