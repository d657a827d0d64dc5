/* Brings a database of version 1.0.0 to 1.1.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.1.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.0.0 stands here too, in the order it was made. */

/* One department's search in incident type order walks an index in that order. */
CREATE INDEX IX_SEARCH_FDID_TYPE ON INCIDENT_SEARCH (FDID, INCIDENTTYPE);
