#include "resources_init.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResourcesOnce()
{
    Q_INIT_RESOURCE(resources);
    Q_INIT_RESOURCE(l10n);
}

void initVarnelResources()
{
    static const bool done = (initResourcesOnce(), true);
    Q_UNUSED(done);
}
