/* Brings a database of version 1.1.0 to 1.2.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.2.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.1.0 stands here too, in the order it was made. */

/* The rosters of a day, of whatever company: a member's rows of the day are read by them. */
CREATE INDEX IX_ROSTER_DATE ON ROSTER (ROSTER_DATE);
