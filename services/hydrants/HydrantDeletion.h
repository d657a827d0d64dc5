#pragma once

#include <vector>

namespace fire {

class Database;
class Query;
class RecordAsRead;

// Takes a hydrant's rows away, children before their parents, in the caller's transaction
// (or one of their own): its flow tests with their data and curve rows, maintenance records,
// outages and outlets, then the hydrant row. Outlet sizes and districts are never touched.
// Every row goes only as read: one another workstation changed, deleted or added since
// fails the delete with "The record was changed or deleted by another user.", and nothing is
// deleted.
class HydrantDeletion {
public:
    // The rows of the hydrant (HYDRANT_ID), read here: the rows a merge leaves behind.
    static void DeleteHydrant(Database& db, int hydrantId);
    // The hydrant a window shows (hydrant: its dataset on the hydrant's row), with its rows
    // as the window's lists read them, children first (each read with HYDRANT_ID).
    static void DeleteHydrant(const Query& hydrant, const std::vector<RecordAsRead*>& shown);
    // The hydrant's rows, every table, read with HYDRANT_ID.
    static void DescribeHydrant(RecordAsRead& rows);
    // The hydrant's own rows of one table, by HYDRANT_ID.
    static void DescribeRows(RecordAsRead& rows, const char* table, const char* key);
};

} // namespace fire
