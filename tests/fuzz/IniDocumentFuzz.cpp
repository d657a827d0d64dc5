#include "FuzzTarget.h"

#include "platform/os/IniDocument.h"

// Reports.ini and the other INI files are read, changed and written back whole: what was
// read without a problem is written in a form read again without one, to the same lines.
int fuzzOneInput(const QByteArray& bytes)
{
    fire::IniDocument ini = fire::IniDocument::fromBytes(bytes);
    for (const QString& section : ini.sections())
        for (const QString& key : ini.keys(section))
            (void)ini.value(section, key);
    if (ini.problem().isEmpty()) {
        const fire::IniDocument unchanged = fire::IniDocument::fromBytes(ini.toBytes());
        if (!unchanged.problem().isEmpty())
            fuzzFault("a file read whole is written back as one that cannot be read");
        if (unchanged.sections() != ini.sections())
            fuzzFault("a file written back unchanged reads other sections");
        for (const QString& section : ini.sections())
            if (unchanged.entries(section) != ini.entries(section))
                fuzzFault("a file written back unchanged reads other entries");
    }
    ini.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Value"));
    const fire::IniDocument again = fire::IniDocument::fromBytes(ini.toBytes());
    if (again.value(QStringLiteral("Fuzz"), QStringLiteral("Key")) != QStringLiteral("Value"))
        fuzzFault("a value written is not read back");
    return 0;
}
