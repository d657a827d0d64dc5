#pragma once

#include <QString>

namespace fire {

// Where the label window would find the database file: through the application's registry
// key, or a file path. Giving one empties the other. The label window works on the
// program's own connection, so both are kept only for callers that set them.
class DatabaseLocation {
public:
    const QString& ApplicationName() const { return applicationName_; }
    void SetApplicationName(const QString& name)
    {
        applicationName_ = name;
        if (!name.isEmpty())
            dataBasePath_.clear();
    }
    const QString& DataBasePath() const { return dataBasePath_; }
    void SetDataBasePath(const QString& path)
    {
        dataBasePath_ = path;
        if (!path.isEmpty())
            applicationName_.clear();
    }

private:
    QString applicationName_;
    QString dataBasePath_;
};

} // namespace fire
