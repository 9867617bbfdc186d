#pragma once

namespace Ambrisk::utils {

// Registers the shared-pointer types that the library keeps in attributes (and the version
// record type) with Qt's meta-type system under their qualified names; runs once.
void RegisterMetaTypes();

} // namespace Ambrisk::utils
