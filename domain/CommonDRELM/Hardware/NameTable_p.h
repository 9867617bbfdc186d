#pragma once

#include <QPair>
#include <QString>
#include <QVector>

namespace CommonDRELM::Hardware::utils {

// An ordered list of {value, text} pairs; lookups take the first match.
template<typename T> using HardwareNameTable = QVector<QPair<T, QString>>;

template<typename T> QString HardwareNameOf(const HardwareNameTable<T> &table, const T &value)
{
    for (const auto &row : table) {
        if (row.first == value)
            return row.second;
    }
    return QStringLiteral("unknown");
}

template<typename T>
T HardwareValueOf(const HardwareNameTable<T> &table, const QString &text, const T &notFound = T(0))
{
    for (const auto &row : table) {
        if (row.second == text)
            return row.first;
    }
    return notFound;
}

} // namespace CommonDRELM::Hardware::utils
