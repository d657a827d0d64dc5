/* Brings a database of version 1.2.0 to 1.3.0. Schemawright runs it as isql would, with
   AUTODDL on, and sets VERSION to 1.3.0 when every statement has run. Each change of the
   schema scripts under db/ since 1.2.0 stands here too, in the order it was made. */
