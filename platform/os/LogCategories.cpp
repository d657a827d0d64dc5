/*
 * Defines the logging categories that the header declares; each lets warnings and worse through by
 * default, and logging rules can change that at run time.
 */
#include "platform/os/LogCategories.h"

Q_LOGGING_CATEGORY(lcData, "fire.data", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSession, "fire.session", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLogin, "fire.login", QtWarningMsg)
Q_LOGGING_CATEGORY(lcSettings, "fire.settings", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "fire.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCodes, "fire.codes", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLookups, "fire.lookups", QtWarningMsg)
Q_LOGGING_CATEGORY(lcIncidents, "fire.incidents", QtWarningMsg)
