/*
 * Owns the result sheet (Score), the history board (Hero) and the player card (Information),
 * building each one on its first access. The constructor points the input's and the link's seams
 * at two member objects that only forward calls back here. Display work goes to free functions
 * that take a ResultContext, built fresh by Context() for each call. Building that context also
 * builds Score and Hero if they are absent. The round-record path is derived again from the
 * settings on every use.
 */
#include "results/HandResults.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "mainwindow/ClientCore.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"
#include "results/DrawnHand.h"
#include "results/Hero.h"
#include "results/Information.h"
#include "results/ResultContext.h"
#include "results/ResultDisplay.h"
#include "results/ResultSheet.h"
#include "results/RoundRecord.h"
#include "results/Score.h"

QWidget* ResultWindowsLink::Score() { return &results_.ScoreForm(); }

QWidget* ResultWindowsLink::Hero() { return &results_.HeroForm(); }

QWidget* ResultWindowsLink::Information() { return &results_.InformationForm(); }

void ResultWindowsLink::UnloadInformation() { results_.UnloadInformation(); }

void ResultWindowsLink::FillInformation(const std::array<QString, 9>& values) { results_.FillInformation(values); }

void ResultWindowsLink::LoadRoundRecord(int16_t n) { results_.LoadRoundRecord(n); }

void ResultWindowsLink::ShowHandSettlement() { results_.ShowHandSettlement(); }

void ResultWindowsLink::ShowPropSettlement() { results_.ShowPropSettlement(); }

void ResultsLink::ClearResultWindows() { results_.ClearResultWindows(); }

HandResults::HandResults(ClientCore& client)
    : client_(client)
{
    // Both forwarding objects are members that were constructed before this body runs, so the
    // pointers handed out can be used at once.
    client_.input->seams.results = &windowsLink_;
    client_.linkSeams.results = &resultsLink_;
}

HandResults::~HandResults() = default;

Score& HandResults::ScoreForm()
{
    // The window is placed only when it is created, relative to the main window's geometry at that
    // moment. Later moves of the main window do not move it.
    if (!score_) {
        score_ = std::make_unique<::Score>(client_.platform.translucentWindows);
        PlaceOnLoad(client_.linkSeams.window->MainWindowGeometry(), *score_);
    }
    return *score_;
}

Hero& HandResults::HeroForm()
{
    if (!hero_) {
        hero_ = std::make_unique<::Hero>(client_.platform.translucentWindows);
        PlaceOnLoad(client_.linkSeams.window->MainWindowGeometry(), *hero_);
        // The lambda captures this. hero_ is owned by this object, so the callback cannot outlive
        // its target.
        hero_->reopenHand = [this](int handNo) { ReopenHand(handNo); };
    }
    return *hero_;
}

Information& HandResults::InformationForm()
{
    if (!information_)
        information_ = std::make_unique<::Information>(client_.platform.translucentWindows);
    return *information_;
}

// The next InformationForm() call builds a new card whose value labels are empty until
// FillInformation runs again.
void HandResults::UnloadInformation() { information_.reset(); }

void HandResults::ShowHandSettlement()
{
    ResultContext c = Context();
    ::ShowHandSettlement(c);
}

void HandResults::ShowPropSettlement()
{
    ResultContext c = Context();
    ::ShowPropSettlement(c);
}

void HandResults::ShowDrawnHandSheet()
{
    ResultContext c = Context();
    ::ShowDrawnHandSheet(c);
}

void HandResults::ClearSeatColumns(int seat)
{
    // Out-of-range seats are ignored. State[seat] is the seat's column and State[seat +
    // kSeatCount] is its final-score line, so seat 2 clears State[2] and State[2 + kSeatCount].
    if (seat < 0 || seat >= kSeatCount)
        return;
    ::Score& score = ScoreForm();
    score.State[seat]->clear();
    score.State[seat + kSeatCount]->clear();
}

void HandResults::ShowResultSeats()
{
    ResultContext c = Context();
    ShowSeatsOnSheet(c);
}

void HandResults::SetResultSeat(int seat, const QString& nickname, int avatarIndex)
{
    if (seat < 0 || seat >= kSeatCount)
        return;
    // PicIndex is kept as decimal text: avatar 7 is stored as "7", and LoadAvatar parses it back.
    // The result sheet's own avatar and name are set later, by ShowSeatsOnSheet.
    ResultSeat& identity = state.ResultSeats[seat];
    identity.name = nickname;
    identity.PicIndex = QString::number(avatarIndex);
    ::Hero& hero = HeroForm();
    hero.ID[seat]->setText(nickname);
    hero.ID[seat]->adjustSize();
    LoadAvatar(client_.ids, client_.pictures, *hero.Tou[seat], identity.PicIndex);
}

void HandResults::SaveRoundRecord(int16_t handNo)
{
    ::SaveRoundRecord(ScoreForm(), state.ResultSeats, RoundRecordFile(), handNo);
}

void HandResults::LoadRoundRecord(int16_t handNo)
{
    ::LoadRoundRecord(ScoreForm(), client_.ids, client_.pictures, RoundRecordFile(), handNo);
}

QString HandResults::RoundRecordFile() const
{
    // The path is rebuilt from the current ProgramFolder on each call, so a changed setting takes
    // effect at the next save or load.
    return QDir(client_.link->settings.ProgramFolder).filePath(QStringLiteral("info.dv"));
}

void HandResults::FillInformation(const std::array<QString, 9>& values)
{
    ::Information& card = InformationForm();
    // values[row] goes beside caption row, so values[0] lands beside the first caption.
    for (int row = 0; row < 9; ++row) {
        card.Inf[row]->setText(values[row]);
        card.Inf[row]->adjustSize();
    }
}

void HandResults::ClearResultWindows()
{
    // Only windows that already exist are touched. Neither is created just to be cleared, unlike
    // methods that go through ScoreForm() or HeroForm().
    if (hero_) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            hero_->Tou[seat]->ClearPicture();
            hero_->ID[seat]->clear();
            hero_->sumScore[seat]->clear();
            hero_->Grade[seat]->clear();
        }
        hero_->Num->clear();
        hero_->hide();
    }
    if (score_) {
        for (int seat = 0; seat < kSeatCount; ++seat) {
            score_->Tou[seat]->ClearPicture();
            score_->ID[seat]->clear();
            score_->State[seat]->clear();
            score_->State[seat + kSeatCount]->clear();
        }
        score_->hide();
    }
}

ResultContext HandResults::Context()
{
    // Calling ScoreForm() and HeroForm() here creates both windows if needed, so every display
    // call builds both. The record path is copied in as a value.
    return ResultContext{client_.table, client_.form->table, client_.ids, client_.pictures,
                         client_.link->PlayerInfo, state, client_.input->prop, client_.jobs,
                         client_.linkSeams, client_.net, *client_.form, ScoreForm(), HeroForm(), RoundRecordFile()};
}

void HandResults::ReopenHand(int handNo)
{
    // handNo comes from the board as row + 1. The board is hidden before the sheet is placed over
    // the table, then raised so it appears in front.
    LoadRoundRecord(static_cast<int16_t>(handNo));
    HeroForm().hide();
    ResultContext c = Context();
    PlaceOverTable(c, c.score);
    c.score.show();
    c.score.raise();
}
