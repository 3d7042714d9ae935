// The SDL host. (Being written.)
#include "platform/host.h"
