/*
 * Defines the one category object that the chart sources log through.
 */
#include "ChartLogging.h"

Q_LOGGING_CATEGORY(lcChart, "tarvenhold.chart")
