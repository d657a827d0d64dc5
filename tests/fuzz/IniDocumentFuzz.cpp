#include "FuzzTarget.h"

#include "platform/os/IniDocument.h"

// Reports.ini and the other INI files are read, changed and written back whole.
int fuzzOneInput(const QByteArray& bytes)
{
    fire::IniDocument ini = fire::IniDocument::fromBytes(bytes);
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section))
            (void)ini.value(section, key);
    ini.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Value"));
    const fire::IniDocument again = fire::IniDocument::fromBytes(ini.toBytes());
    if (again.value(QStringLiteral("Fuzz"), QStringLiteral("Key")) != QStringLiteral("Value"))
        fuzzFault("a value written is not read back");
    return 0;
}
