/*
 * Binds the general catalogue loader to the cable kind, with no behaviour added here.
 */
#include "CableLoader.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Cable/CableV1.h>

namespace Catalog::Cable {

// The last argument joins category and version with an underscore: category "X" and version "2"
// would give "X_2".
CableLoader::CableLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Catalog::Loader(reader, cTypeKey, CommonDRELM::Entries::Cable::CableV1::Category(),
                      cCatalogEntryName, cBasicPropertyNames, 1,
                      QStringLiteral("%1_%2").arg(CommonDRELM::Entries::Cable::CableV1::Category(),
                                                  CommonDRELM::Entries::Cable::CableV1::Version()))
{}

CableLoader::~CableLoader() = default;

} // namespace Catalog::Cable
