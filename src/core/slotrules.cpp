#include "slotrules.h"

#include "miscfunc.h"

namespace slotrules {

bool isLoaded(int loaded, int id)
{
    return isSlot(id) && checkbit(loaded, id);
}

int masterFor(int requested)
{
    return slotOrFirst(requested);
}

int masterAfterLoad(int stored, int loaded)
{
    if (isLoaded(loaded, stored))
        return stored;
    return masterAfterClear(loaded);
}

int masterAfterClear(int loaded)
{
    const int lowest = firstbit(loaded & ((1 << kSlots) - 1));
    return isSlot(lowest) ? lowest : kNoMaster;
}

} // namespace slotrules
