#pragma once

#include <QFileSystemModel>

namespace LayoutElements::Analysis {

// A file-system model whose entries show their full path as tool tip.
class DacMeasurementsFileSystemModel : public QFileSystemModel
{
    Q_OBJECT

public:
    using QFileSystemModel::QFileSystemModel;

    QVariant data(const QModelIndex &index, int role) const override;
};

} // namespace LayoutElements::Analysis
