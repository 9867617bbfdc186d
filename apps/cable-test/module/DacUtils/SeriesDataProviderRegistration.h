#pragma once

#include <Shared/Diagrams/Interfaces/SeriesDataProviderRepositoryInterface.h>

#include <QList>
#include <QStringList>

namespace DacUtils {

// One row of the module's data providers: its names and the creator that makes the provider for
// the name that was asked for, so that one class can serve its several names.
struct SeriesDataProviderRow
{
    QStringList names;
    Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterface::Creator creator;
};

// The module's data providers in registration order. The provider classes of the measurement
// data join this table as they are built.
QList<SeriesDataProviderRow> GetModuleSeriesDataProviders();

// Registers every row whose first name the repository does not know yet (in any letter case); a
// row whose first name is taken is skipped whole, so registering twice adds nothing. Nothing for
// an empty repository.
void RegisterSeriesDataProviders(
    const Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr &repository,
    const QList<SeriesDataProviderRow> &rows);

} // namespace DacUtils
