#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "mainwindow/PropLinkState.h"
#include "mainwindow/TableInput.h"
#include "mainwindow/ScriptedPropPlugin.h"
#include "props/PropHost.h"
#include "support/ClientFixture.h"
#include "support/QuietSeams.h"

// A client whose prop host makes scripted plug-ins, in a working folder of its own that holds
// the plug-in library, with the result windows and the chat history recorded into one log
// ("ShowHandSettlement", "History <width> <line>").
class PropTest : public ClientTest {
protected:
    QStringList log;
    // The plug-in the host makes next; when there is none, making one fails.
    std::unique_ptr<ScriptedPropPlugin> nextPlugin = std::make_unique<ScriptedPropPlugin>();
    ScriptedPropPlugin* plugin = nullptr; // the last one made, owned by the client
    int pluginsMade = 0;

    PropTest();
    ~PropTest() override;

    PropHost& host() { return *client->props; }
    PropLinkState& prop() { return client->input->prop; }
    QLabel& label() { return *client->input->LbProp; }

    // A fresh client with the doubles above and a fresh plug-in to make.
    void FreshClient();
    // Online with the plug-in library in place.
    void PrepareStart();
    // A successful start: state 1, or 2 with boxes; the plug-in's record of calls emptied.
    void Run(std::optional<PropBoxLayout> boxes = std::nullopt);
    // The plug-in's calls without the pump's CheckSendBuff.
    QStringList PluginCalls() const;
    // One scheduler tick's plug-in steps.
    void PluginTick(int count = 1);

private:
    void InstallDoubles();

    QTemporaryDir workDir_;
    QString previousDir_;
    struct Results final : QuietResultWindowsSeam {
        QStringList& log;
        explicit Results(QStringList& l) : log(l) {}
        void ShowHandSettlement() override { log << QStringLiteral("ShowHandSettlement"); }
        void ShowPropSettlement() override { log << QStringLiteral("ShowPropSettlement"); }
    } results_{log};
    struct Chat final : QuietChatSeam {
        QStringList& log;
        explicit Chat(QStringList& l) : log(l) {}
        void AddHistoryText(const QString& text, int width) override
        {
            log << QStringLiteral("History %1 %2").arg(width).arg(text);
        }
    } chat_{log};
};
