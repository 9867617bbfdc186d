#pragma once

#include <QtCore/qglobal.h>

// Quenby's export macro. Libraries that compile the foundation into themselves define
// QUENBY_EMBEDDED: their copy stays hidden and never meets Quenby's symbols.
#if defined(QUENBY_EMBEDDED)
#define QUENBY_EXPORT
#elif defined(QUENBY_LIBRARY)
#define QUENBY_EXPORT Q_DECL_EXPORT
#else
#define QUENBY_EXPORT Q_DECL_IMPORT
#endif

// Interfaces that cross a library boundary keep one type identity in every library.
#define QUENBY_INTERFACE __attribute__((visibility("default")))
