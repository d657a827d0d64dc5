/*
 * Reads answers from standard input and gathers from them, or from the environment, what a new
 * database needs for its first administrator. administrator() tries the environment first and
 * returns without a question when it says enough; otherwise it puts its questions through ask(),
 * one line each. ask() raises when input ends, which is also what stops the password loop.
 */
#include "db/TerminalAnswers.h"

#include "platform/data/DatabaseError.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <QTextStream>
#include <termios.h>
#include <unistd.h>

namespace fire {

QString TerminalAnswers::ask(const QString& prompt, bool hidden)
{
    QTextStream out(stdout);
    out << prompt << Qt::flush;
    termios saved{};
    // Echo is touched only when input is a terminal whose settings could be read; piped input is
    // read as it comes.
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hidden && terminal) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    char* line = nullptr;
    size_t capacity = 0;
    const ssize_t length = ::getline(&line, &capacity, stdin);
    if (hidden && terminal) {
        // Restored before the length is checked, so that the raise below cannot leave the terminal
        // without echo.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        out << "\n";
    }
    QByteArray bytes;
    if (length > 0)
        bytes = QByteArray(line, length);
    if (line) {
        explicit_bzero(line, capacity); // the password does not linger in freed memory
        std::free(line);
    }
    // An empty line still has its newline, so its length is 1 and it gives an empty answer; only
    // end of input or a read error is negative.
    if (length < 0)
        throw DatabaseError(QStringLiteral("No answer at the terminal: set FIRE_ADMIN_FDID, "
                                           "FIRE_ADMIN_USER and FIRE_ADMIN_PASSWORD"));
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
        bytes.chop(1);
    const QString answer = QString::fromLocal8Bit(bytes);
    bytes.fill('\0');
    return hidden ? answer : answer.trimmed();
}

FirstAdministrator TerminalAnswers::administrator(const QString& fdid,
                                                  const QString& departmentName)
{
    FirstAdministrator admin;
    admin.fdid = fdid.isEmpty() ? qEnvironmentVariable("FIRE_ADMIN_FDID") : fdid;
    admin.userName = qEnvironmentVariable("FIRE_ADMIN_USER");
    admin.password = qEnvironmentVariable("FIRE_ADMIN_PASSWORD");
    admin.departmentName =
        fdid.isEmpty() ? qEnvironmentVariable("FIRE_ADMIN_DEPARTMENT") : departmentName;
    // The department name is not required here: FDID 12345 without a name becomes "Fire Department
    // 12345".
    const bool unattended =
        !admin.fdid.isEmpty() && !admin.userName.isEmpty() && !admin.password.isEmpty();
    if (unattended) {
        if (admin.departmentName.isEmpty())
            admin.departmentName = QStringLiteral("Fire Department ") + admin.fdid;
        return admin;
    }
    QTextStream out(stdout);
    out << "The new database needs its department and first administrator.\n" << Qt::flush;
    if (fdid.isEmpty()) {
        admin.fdid = ask(QStringLiteral("Department FDID (5 characters): "));
        admin.departmentName = ask(QStringLiteral("Department name: "));
    }
    // One missing variable brings every question below, and the answers replace what the
    // environment gave.
    admin.userName = ask(QStringLiteral("Administrator login name: "));
    for (;;) {
        admin.password = ask(QStringLiteral("Administrator password: "), true);
        if (ask(QStringLiteral("Password again: "), true) == admin.password)
            break;
        out << "The two passwords differ; once more.\n" << Qt::flush;
    }
    return admin;
}

} // namespace fire
