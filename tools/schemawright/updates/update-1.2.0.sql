/* Brings a database of version 1.1.0 to 1.2.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.2.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.1.0 stands here too, in the order it was made. */

/* A permit type's or chapter's items name it in CLASS: as wide as the code it names. */
ALTER TABLE INSPECTIONCODES ALTER COLUMN CLASS TYPE VARCHAR(15);
