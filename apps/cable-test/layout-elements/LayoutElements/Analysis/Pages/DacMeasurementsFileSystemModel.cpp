/*
 * Answers a tool tip request with the file path role and passes other roles on unchanged.
 */
#include "DacMeasurementsFileSystemModel.h"

namespace LayoutElements::Analysis {

QVariant DacMeasurementsFileSystemModel::data(const QModelIndex &index, int role) const
{
    return QFileSystemModel::data(index, role == Qt::ToolTipRole ? int(FilePathRole) : role);
}

} // namespace LayoutElements::Analysis
