#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "mainwindow/MainWindowSeams.h"
#include "net/LinkSeams.h"
#include "results/ResultState.h"

class ClientCore;
class HandResults;
class Hero;
class Information;
class Score;
struct ResultContext;

// The input's calls into the result windows.
class ResultWindowsLink final : public ResultWindowsSeam {
public:
    explicit ResultWindowsLink(HandResults& results) : results_(results) {}
    QWidget* Score() override;
    QWidget* Hero() override;
    QWidget* Information() override;
    void UnloadInformation() override;
    void FillInformation(const std::array<QString, 9>& values) override;
    void LoadRoundRecord(int16_t n) override;
    void ShowHandSettlement() override;
    void ShowPropSettlement() override;

private:
    HandResults& results_;
};

// The link's call into the result windows when the table is closed.
class ResultsLink final : public ResultsSeam {
public:
    explicit ResultsLink(HandResults& results) : results_(results) {}
    void ClearResultWindows() override;

private:
    HandResults& results_;
};

// The hand results: the result sheet, the round-record file, the history board and the player card.
// Installs its own implementations of the seams that the input and the link call it through. The
// windows are made, hidden, on first use.
class HandResults {
public:
    explicit HandResults(ClientCore& client);
    ~HandResults();
    HandResults(const HandResults&) = delete;
    HandResults& operator=(const HandResults&) = delete;

    // The hand-wide result values, the running totals and the seat identities.
    ResultState state;

    // The windows, made hidden on first use.
    ::Score& ScoreForm();
    ::Hero& HeroForm();
    ::Information& InformationForm();
    bool InformationLoaded() const { return information_ != nullptr; }
    // Closes the player card; it is made anew on its next use.
    void UnloadInformation();

    // The result sheet of a won hand: fills and shows Score, applies the hand to the players'
    // records, adds the hand to the history board, records it and starts the start clock.
    void ShowHandSettlement();
    // The drawn-hand result window used while the prop plug-in runs.
    void ShowPropSettlement();
    // The drawn-hand sheet when the plug-in does not run: every column reads the drawn-hand line,
    // the board gets a row of zeros, the sheet is shown (unless the boss key hides the table) and
    // recorded, and the start clock starts unless in spectator mode or CountdownSuppress is set.
    void ShowDrawnHandSheet();

    // A settlement frame for the seat: empties its column and its final-score line.
    void ClearSeatColumns(int seat);
    // Puts every seat's avatar and name of ResultSeats on the result sheet.
    void ShowResultSeats();
    // A seat's user information arrived: its identity for the result sheet, and its name and
    // avatar on the history board. `avatarIndex` is an index into AvatarPics (0-19).
    void SetResultSeat(int seat, const QString& nickname, int avatarIndex);

    // Writes the result window's content as the record of hand `handNo`.
    void SaveRoundRecord(int16_t handNo);
    // Refills the result window from the record of hand `handNo`; 0 loads nothing.
    void LoadRoundRecord(int16_t handNo);
    // The round-record file: the program folder followed by "/info.dv".
    QString RoundRecordFile() const;

    // Fills the player card's nine value rows.
    void FillInformation(const std::array<QString, 9>& values);
    // Empties and hides the result sheet and the history board (the table is closed).
    void ClearResultWindows();

private:
    ResultContext Context();
    // A double-click on the history board: hand `handNo` in the result window, over the table.
    void ReopenHand(int handNo);

    ClientCore& client_;
    std::unique_ptr<::Score> score_;
    std::unique_ptr<::Hero> hero_;
    std::unique_ptr<::Information> information_;
    ResultWindowsLink windowsLink_{*this};
    ResultsLink resultsLink_{*this};
};
