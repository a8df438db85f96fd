#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "support/FakePlatform.h"

#include "mainwindow/MainForm.h"
#include "model/ResourceIds.h"
#include "model/TableContext.h"
#include "model/TableHooks.h"
#include "model/TableLayout.h"
#include "model/TableState.h"

// Pictures for tests: every id of the client's range has a plain picture of its role's size,
// except the ids that the real resources lack too, so tests do not depend on generated pictures.
inline QPixmap FakeResourcePicture(int id)
{
    static const std::set<int> missing = {146, 149, 152, 155, 156, 157, 158, 190};
    if (id < 101 || id > 605 || missing.count(id) != 0)
        return {};
    QSize size(16, 16);
    if (id == 101 || id == 102)
        size = QSize(48, 30);
    else if (id >= 103 && id <= 120)
        size = QSize(55, 31);
    else if (id >= 381 && id <= 398)
        size = QSize(43, 24);
    else if (id >= 411 && id <= 414)
        size = QSize(55, 31);
    else if (id >= 141 && id <= 158)
        size = QSize(50, 71);
    else if (id >= 161 && id <= 176)
        size = QSize(50, 56);
    else if (id >= 126 && id <= 129)
        size = QSize(77, 77);
    else if (id >= 600)
        size = QSize(24, 24);
    QPixmap picture(size);
    picture.fill(QColor::fromHsv((id * 37) % 360, 160, 220));
    return picture;
}

inline constexpr float kSmallScale = 0.78125f;

// Whether a test table runs the start-up's layout or keeps only the window layout.
enum class Layout { Run, Skip };

// A main form with its table laid out at a scale, as the start-up leaves it.
struct LaidOutTable {
    explicit LaidOutTable(float scale = 1.0f, PictureSource pictures = FakeResourcePicture, Layout layout = Layout::Run)
        : form(std::make_unique<MainForm>(std::move(pictures), nullptr))
    {
        LoadTableWindowPictures(form->table);
        BuildChatBox(form->table);
        state.ScaleX = scale;
        state.ScaleY = scale;
        InitResourceIds(ids, scale);
        if (layout == Layout::Skip)
            return;
        InitTableLayout(form->table, state, ids);
        InitTableControls(form->table, state, ids);
    }

    TableControls& controls() { return form->table; }

    // Drawing order of a control among the controls of Pic1: a larger number is further in front.
    int StackPosition(const QWidget* widget) const
    {
        const QObjectList& children = form->table.Pic1->children();
        return static_cast<int>(std::find(children.begin(), children.end(), widget) - children.begin());
    }

    TableState state;
    ResourceIdTables ids;
    std::unique_ptr<MainForm> form;
};

// Hooks that record what the table setup asked of the other subsystems.
class RecordingHooks final : public TableHooks {
public:
    std::vector<int> sounds;
    int newWallPosts = 0;
    int lobbyRestores = 0;
    int chatHides = 0;
    void PlaySoundEffect(int soundFile) override { sounds.push_back(soundFile); }
    void PostNewWallToLobby() override { ++newWallPosts; }
    void RestoreLobbyWindow() override { ++lobbyRestores; }
    void HideChatHistory() override { ++chatHides; }
};

// A laid-out table with a fake clock and recording hooks, ready for the per-hand setup.
struct HandTable : LaidOutTable {
    explicit HandTable(float scale = 1.0f, PictureSource pictures = FakeResourcePicture, Layout layout = Layout::Run)
        : LaidOutTable(scale, std::move(pictures), layout)
        , context{state, form->table, ids, platform.services(), hooks}
    {
    }

    FakePlatform platform;
    RecordingHooks hooks;
    TableContext context;
};
