#pragma once

namespace fire {

// Stand-in for the system's services console: tells whether the Firebird server service
// runs, so the user can start it before trying a server again.
class ServiceConsole {
public:
    static void open();
};

} // namespace fire
