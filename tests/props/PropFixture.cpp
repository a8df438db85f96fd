/*
 * Sets up PropTest. It runs in a temporary working folder and restores the previous one when the
 * test ends. It installs the recording result-window and chat seams, and makes the host's
 * CreatePlugin hand over nextPlugin. Start helpers write the plug-in library file, run InitProp,
 * and empty the plug-in's record of calls.
 */
#include "PropFixture.h"

#include <QDir>
#include <QFile>

#include "mainwindow/PluginSteps.h"
#include "mainwindow/TableInput.h"
#include "props/PropStartup.h"

PropTest::PropTest()
    : previousDir_(QDir::currentPath())
{
    // Changing the folder keeps kPropPluginFolder and the library file inside the temporary
    // directory.
    QDir::setCurrent(workDir_.path());
    InstallDoubles();
}

void PropTest::FreshClient()
{
    NewClient();
    nextPlugin = std::make_unique<ScriptedPropPlugin>();
    plugin = nullptr;
    // Seams belong to the client, so a new client needs them installed again.
    InstallDoubles();
}

void PropTest::InstallDoubles()
{
    client->input->seams.results = &results_;
    client->linkSeams.chat = &chat_;
    host().CreatePlugin = [this](const QString&, QString& error) -> std::unique_ptr<PropPlugin> {
        // A factory call with nextPlugin empty fails with a message, which is how the tests make
        // creation fail.
        if (!nextPlugin) {
            error = QStringLiteral("not registered yet");
            return nullptr;
        }
        plugin = nextPlugin.get();
        ++pluginsMade;
        // Ownership passes to the host. plugin keeps a raw pointer so calls can still be read.
        return std::move(nextPlugin);
    };
}

PropTest::~PropTest() { QDir::setCurrent(previousDir_); }

void PropTest::PrepareStart()
{
    client->table.Online = true;
    ASSERT_TRUE(QDir().mkpath(QLatin1String(kPropPluginFolder)));
    QFile library(PropPluginLibraryPath());
    // Opening for writing creates the library file, empty.
    ASSERT_TRUE(library.open(QIODevice::WriteOnly));
}

void PropTest::Run(std::optional<PropBoxLayout> boxes)
{
    PrepareStart();
    nextPlugin->boxes = std::move(boxes);
    ASSERT_TRUE(host().InitProp());
    // Clears the calls, so later checks see only what follows the start.
    plugin->calls.clear();
}

QStringList PropTest::PluginCalls() const
{
    QStringList calls = plugin->calls;
    calls.removeAll(QStringLiteral("CheckSendBuff"));
    return calls;
}

void PropTest::PluginTick(int count)
{
    for (int i = 0; i < count; ++i)
        RunPluginSteps(client->input->context);
}
