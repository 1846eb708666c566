#pragma once

// The ERP database client is a shared library used by the host and the module alike,
// so that a session opened by one can be handed to the other. What its public headers
// mark with ERPDB_EXPORT is all it exports: everything else is hidden (the build's default
// visibility and the library's version script). ERPDB_BUILDING is set while its layers
// are compiled.
#if defined(ERPDB_BUILDING)
#define ERPDB_EXPORT __attribute__((visibility("default")))
#else
#define ERPDB_EXPORT
#endif
