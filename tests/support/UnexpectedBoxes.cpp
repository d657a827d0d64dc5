/*
 * Makes a message box that no test expected fail the running test, or print to stderr outside a
 * test function, then lets ScriptedAnswerer answer it.
 */
#include "tests/support/UnexpectedBoxes.h"

#include <cstdio>
#include <QTest>

namespace fire::test {

void UnexpectedBoxes::install()
{
    // Static, because the registered pointer is used after install returns.
    static UnexpectedBoxes answerer;
    Messages::setFallbackAnswerer(&answerer);
}

QMessageBox::StandardButton UnexpectedBoxes::answer(const MessageRequest& request)
{
    const QString failure =
        QStringLiteral("Unexpected message box \"%1\": %2").arg(request.caption, request.text);
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(failure), __FILE__, __LINE__);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(failure));
    return ScriptedAnswerer::answer(request);
}

} // namespace fire::test
