#include "SeriesDataProviderRegistration.h"

#include <CommonDRELM/SeriesDataProvider/DrelmAppDataImageProvider.h>
#include <CommonDRELM/SeriesDataProvider/DrelmAppDataProvider.h>

namespace DacUtils {

namespace {

template<typename Provider> SeriesDataProviderRow SeriesDataProviderRowOf(const QStringList &names)
{
    return {names, [](const QString &name) { return std::make_shared<Provider>(name); }};
}

} // namespace

QList<SeriesDataProviderRow> GetModuleSeriesDataProviders()
{
    using namespace CommonDRELM::SeriesDataProvider;
    return {
        SeriesDataProviderRowOf<DrelmAppDataProvider>({QStringLiteral("drelmappdata")}),
        SeriesDataProviderRowOf<DrelmAppDataImageProvider>({QStringLiteral("drelmappdataimage")})};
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
