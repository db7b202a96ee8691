// The program's own debug output, by subject. Every category is silent unless turned on, for
// example with QT_LOGGING_RULES="varnel.resize.debug=true" (or "varnel.*.debug=true"), so a
// user's terminal shows only warnings.
#pragma once

#include <QLoggingCategory>

// The chart's size and plot area around every fit to the view.
Q_DECLARE_LOGGING_CATEGORY(lcResize)
// The window's sizes once it is first shown.
Q_DECLARE_LOGGING_CATEGORY(lcStart)
