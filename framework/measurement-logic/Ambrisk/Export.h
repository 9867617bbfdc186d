#pragma once

#include <QtCore/qglobal.h>

// Ambrisk's export macro: only the C functions through which hosts load the measurement logic
// carry it.
#if defined(AMBRISK_LIBRARY)
#define AMBRISK_EXPORT Q_DECL_EXPORT
#else
#define AMBRISK_EXPORT Q_DECL_IMPORT
#endif

// Interfaces that cross a library boundary keep one type identity in every library.
#define AMBRISK_INTERFACE __attribute__((visibility("default")))
