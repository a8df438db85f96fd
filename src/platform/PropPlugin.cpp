#include "platform/PropPlugin.h"

#include <QFileInfo>
#include <QLibrary>

std::unique_ptr<PropPlugin> LoadPropPlugin(const QString& libraryPath, QString& error)
{
    if (!QFileInfo(libraryPath).isFile()) {
        error = QStringLiteral("no plug-in library at %1").arg(libraryPath);
        return nullptr;
    }
    // The QLibrary object may go: without an explicit unload the library stays loaded, which the
    // plug-in object's code needs for as long as the object lives.
    QLibrary library(libraryPath);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    auto create = reinterpret_cast<CreatePropPluginFunction>(library.resolve(kCreatePropPlugin));
    if (create == nullptr) {
        error = QStringLiteral("%1 exports no %2").arg(libraryPath, QLatin1String(kCreatePropPlugin));
        return nullptr;
    }
    std::unique_ptr<PropPlugin> plugin(create());
    if (!plugin)
        error = QStringLiteral("%1 created no plug-in").arg(libraryPath);
    return plugin;
}
