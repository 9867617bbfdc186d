#pragma once

namespace Shared {

// Registers the meta types and converters of the foundation. Every library that compiles the
// foundation in runs it when it loads; a type or converter that another copy registered first
// is kept.
void RegisterFoundationMetaTypes();

} // namespace Shared
