#pragma once

#include <QString>

#include "model/PictureLoading.h"
#include "net/PlayerRecord.h"

class Hero;
class LinkSeams;
struct NetContext;
class QWidget;
class Score;
struct PropLinkState;
struct ResourceIdTables;
struct ResultState;
struct SchedulerJobs;
struct TableControls;
struct TableState;

// What the result displays work on, by reference: the table and its controls, the players, the
// result values, the prop plug-in's score information, the scheduler's start clock, the link's
// seams (the main window, the plug-in's shut-down), the ticker, the two result windows and the round-record
// file.
struct ResultContext {
    TableState& table;
    TableControls& controls;
    const ResourceIdTables& ids;
    const PictureSource& pictures;
    PlayerInfoTable& players;
    ResultState& results;
    PropLinkState& prop;
    SchedulerJobs& jobs;
    LinkSeams& seams;
    NetContext& net;
    QWidget& mainForm;
    Score& score;
    Hero& hero;
    QString recordFile;
};
