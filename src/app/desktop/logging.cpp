#include "logging.h"

// QtInfoMsg as the lowest level enabled: debug messages stay off unless a rule turns them on.
Q_LOGGING_CATEGORY(lcResize, "varnel.resize", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStart, "varnel.start", QtInfoMsg)
