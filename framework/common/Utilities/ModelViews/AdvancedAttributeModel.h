#pragma once

#include <Shared/Export.h>

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>

#include <memory>

class QTimer;

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}

namespace Utilities::ModelViews {

// A watch list of attributes (name, value, type, validity, full path), filled from a list of
// paths or by dropping attributes from the attribute tree; every value is read again each
// second while the list has rows.
class QUENBY_EXPORT AdvancedAttributeModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit AdvancedAttributeModel(QObject *parent);
    ~AdvancedAttributeModel() override;

    // Adds the attributes not yet listed; missing ones are skipped.
    void loadCustomAttributeList(QStringList paths);
    QStringList getAttributeFullPathList() const;
    // Writes the last row, whatever row the index names; false for an invalid index.
    bool updateData(const QModelIndex &index, const QVariant &fullPath, const QVariant &name,
                    const QVariant &value);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QStringList mimeTypes() const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;
    // Always appends at the end.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private Q_SLOTS:
    void refreshAttributeValue();

private:
    QVariant readValue(const QString &path) const;

    QStringList m_names;
    QStringList m_fullPaths;
    QList<QVariant> m_values;
    std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> m_repository;
    QTimer *m_refreshTimer;
};

} // namespace Utilities::ModelViews
