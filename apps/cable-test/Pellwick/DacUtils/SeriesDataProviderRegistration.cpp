#include "SeriesDataProviderRegistration.h"

namespace DacUtils {

QList<SeriesDataProviderRow> GetModuleSeriesDataProviders()
{
    return {};
}

void RegisterSeriesDataProviders(
    const Shared::Diagrams::Interfaces::SeriesDataProviderRepositoryInterfacePtr &repository,
    const QList<SeriesDataProviderRow> &rows)
{
    if (!repository)
        return;
    for (const SeriesDataProviderRow &row : rows) {
        if (row.names.isEmpty() || repository->isRegistered(row.names.first()))
            continue;
        repository->registerCreator(row.names, row.creator);
    }
}

} // namespace DacUtils
