/*
 * Checks LoadPropPlugin on both outcomes. A missing file, a file that is not a library, and a real
 * library that exports no creator each give a null plug-in and a non-empty error text. The
 * scripted test plug-in library gives a plug-in whose send buffer starts empty, and the error
 * stays empty.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

#include "platform/PropPlugin.h"

namespace {

TEST(PropPluginLoaderTest, GivesNoPluginForAFileThatIsNoPluginLibrary)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("PropDll.so"));
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library");
    file.close();
    // A real library that exports no creator.
    const QString qtCore = QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Core.so.6");

    for (const QString& path : {dir.filePath(QStringLiteral("missing.so")), notALibrary, qtCore}) {
        // A fresh error string for each path, so a message left from an earlier path cannot make
        // the non-empty check pass.
        QString error;
        EXPECT_EQ(LoadPropPlugin(path, error), nullptr) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

TEST(PropPluginLoaderTest, CreatesThePluginOfALibraryThatExportsTheCreator)
{
    QString error;
    const std::unique_ptr<PropPlugin> plugin = LoadPropPlugin(QStringLiteral(SCRIPTED_PROP_PLUGIN_PATH), error);
    ASSERT_NE(plugin, nullptr) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(plugin->CheckSendBuff(), 0) << "a fresh scripted plug-in has nothing queued";
}

} // namespace
