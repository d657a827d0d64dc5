#pragma once

#include <QLoggingCategory>

// One logging category per layer. Where a window shows a fixed text for a failure, the
// database's own message goes to the layer's category, so a failure can be diagnosed
// (QT_LOGGING_RULES="fire.*=true").
Q_DECLARE_LOGGING_CATEGORY(lcData)      // fire.data: database access and datasets
Q_DECLARE_LOGGING_CATEGORY(lcSession)   // fire.session: connection, alias, start-up
Q_DECLARE_LOGGING_CATEGORY(lcLogin)     // fire.login: login and access checks
Q_DECLARE_LOGGING_CATEGORY(lcSettings)  // fire.settings: registry and INI stand-ins
Q_DECLARE_LOGGING_CATEGORY(lcUi)        // fire.ui: windows and data-aware controls
Q_DECLARE_LOGGING_CATEGORY(lcCodes)     // fire.codes: code lists and pickers
Q_DECLARE_LOGGING_CATEGORY(lcLookups)   // fire.lookups: find-or-create lookups
Q_DECLARE_LOGGING_CATEGORY(lcIncidents) // fire.incidents: incident reporting
