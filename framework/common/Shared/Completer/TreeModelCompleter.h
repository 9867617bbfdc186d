#pragma once

#include <Shared/Export.h>

#include <QCompleter>
#include <QSet>
#include <QStringList>

namespace Shared::Completer {

// Completes paths of item names joined by a separator in a tree model; wildcard characters
// typed into the path are ignored.
class QUENBY_EXPORT TreeModelCompleter : public QCompleter
{
    Q_OBJECT
    Q_PROPERTY(QString separator READ separator WRITE setSeparator)

public:
    TreeModelCompleter(QAbstractItemModel *model, QObject *parent, QString separator,
                       Qt::CaseSensitivity caseSensitivity);
    explicit TreeModelCompleter(QObject *parent = nullptr);

    QString separator() const;
    // With replace the given strings become the whole wildcard set, otherwise they are added.
    void addWildCardCharacters(const QStringList &characters, const bool &replace);
    QStringList wildCardCharacters() const;

    QStringList splitPath(const QString &path) const override;
    QString pathFromIndex(const QModelIndex &index) const override;

public Q_SLOTS:
    void setSeparator(const QString &separator);

private:
    QString m_separator;
    QSet<QString> m_wildCardCharacters;
};

} // namespace Shared::Completer
