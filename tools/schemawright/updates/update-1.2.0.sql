/* Brings a database of version 1.1.0 to 1.2.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.2.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.1.0 stands here too, in the order it was made. */

/* An occupancy's photographs are deleted as the window read them, never by a procedure. */
DROP PROCEDURE DELETE_OCCUPANCYPHOTOS;
