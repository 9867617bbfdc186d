/*
 * Translates between a typed path and a position in a tree model. splitPath() yields one part per
 * tree level for QCompleter to match, and pathFromIndex() does the reverse for a chosen item. Both
 * use the same separator and fall back to QCompleter when it is empty.
 */
#include "TreeModelCompleter.h"

#include <QAbstractItemModel>

namespace Shared::Completer {

TreeModelCompleter::TreeModelCompleter(QAbstractItemModel *model, QObject *parent,
                                       QString separator, Qt::CaseSensitivity caseSensitivity)
    : QCompleter(model, parent)
    , m_separator(std::move(separator))
    , m_wildCardCharacters({QStringLiteral("*")})
{
    setCaseSensitivity(caseSensitivity);
}

TreeModelCompleter::TreeModelCompleter(QObject *parent)
    : TreeModelCompleter(nullptr, parent, QString(), Qt::CaseSensitive)
{}

QString TreeModelCompleter::separator() const
{
    return m_separator;
}

void TreeModelCompleter::setSeparator(const QString &separator)
{
    m_separator = separator;
}

void TreeModelCompleter::addWildCardCharacters(const QStringList &characters, const bool &replace)
{
    if (replace)
        m_wildCardCharacters.clear();
    for (const QString &character : characters)
        m_wildCardCharacters.insert(character);
}

QStringList TreeModelCompleter::wildCardCharacters() const
{
    // The set has no defined order and holds duplicates once, so the list may differ from what was
    // added.
    return m_wildCardCharacters.values();
}

QStringList TreeModelCompleter::splitPath(const QString &path) const
{
    if (m_separator.isEmpty())
        return QCompleter::splitPath(path);
    // With separator "/" and wildcard "*", "ro*ot/us" becomes "root" and "us".
    QString stripped = path;
    for (const QString &wildCard : m_wildCardCharacters) {
        if (!wildCard.isEmpty())
            stripped.remove(wildCard, Qt::CaseSensitive);
    }
    // Empty parts are kept so that "root/" gives "root" and "", the second part standing for the
    // level below root.
    return stripped.split(m_separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString TreeModelCompleter::pathFromIndex(const QModelIndex &index) const
{
    if (m_separator.isEmpty())
        return QCompleter::pathFromIndex(index);
    QStringList parts;
    // Walks from the item up to the top level, hence prepend() to get the topmost name first.
    for (QModelIndex current = index; current.isValid(); current = current.parent())
        parts.prepend(current.data(completionRole()).toString());
    return parts.join(m_separator);
}

} // namespace Shared::Completer
