/*
 * Passes the base loader the type key, category and property names of locations, so that loading
 * itself stays in Catalog::Loader.
 */
#include "LocationLoader.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Location/LocationV1.h>

namespace Catalog::Location {

// Category and version are joined by an underscore: "X" and "2" would give "X_2".
LocationLoader::LocationLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Catalog::Loader(
          reader, cTypeKey, CommonDRELM::Entries::Location::LocationV1::Category(),
          cCatalogEntryName, cBasicPropertyNames, 1,
          QStringLiteral("%1_%2").arg(CommonDRELM::Entries::Location::LocationV1::Category(),
                                      CommonDRELM::Entries::Location::LocationV1::Version()))
{}

LocationLoader::~LocationLoader() = default;

} // namespace Catalog::Location
