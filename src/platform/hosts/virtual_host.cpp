// The virtual host: no window, no devices. (Being written.)
#include "platform/host.h"
