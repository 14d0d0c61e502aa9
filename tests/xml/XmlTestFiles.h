/*
 * Puts test documents on disk and builds paths to the demo files; a TempXml deletes its folder
 * when it is destroyed, so it must outlive each use of the paths it returned.
 */
#pragma once
// Small helpers of the XML tests: write a file into a temporary folder.
#include "support/TestSupport.h"
#include <QByteArray>
#include <QTemporaryDir>
#include <string>

namespace vx::test {

class TempXml {
public:
    // Two writes with the default name go to the same path.
    std::string write(const QByteArray& bytes, const QString& name = QStringLiteral("doc.xml"))
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        writeFile(path, bytes);
        return path.toStdString();
    }
    QString folder() const { return dir.path(); }

private:
    QTemporaryDir dir;
};

inline std::string demoSchema(const char* file)
{
    return (demoSchemaFolder() + QStringLiteral("/dadoscontabeis/") + QLatin1String(file)).toStdString();
}

inline std::string demoSample(const char* file)
{
    return (sourceRoot() + QStringLiteral("/demo/samples/") + QLatin1String(file)).toStdString();
}

} // namespace vx::test
