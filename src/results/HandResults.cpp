#include "results/HandResults.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

#include "mainwindow/Client.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/TableInput.h"
#include "model/ImageControl.h"
#include "net/LinkState.h"
#include "results/Hero.h"
#include "results/Information.h"
#include "results/ResultContext.h"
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

HandResults::HandResults(Client& client)
    : client_(client)
{
    client_.input->seams.results = &windowsLink_;
    client_.linkSeams.results = &resultsLink_;
}

HandResults::~HandResults() = default;

Score& HandResults::ScoreForm()
{
    if (!score_)
        score_ = std::make_unique<::Score>();
    return *score_;
}

Hero& HandResults::HeroForm()
{
    if (!hero_) {
        hero_ = std::make_unique<::Hero>();
        hero_->reopenHand = [](int) {};
    }
    return *hero_;
}

Information& HandResults::InformationForm()
{
    if (!information_)
        information_ = std::make_unique<::Information>();
    return *information_;
}

void HandResults::UnloadInformation() { information_.reset(); }

void HandResults::ShowHandSettlement() {}

void HandResults::ShowPropSettlement() {}

void HandResults::ShowDrawnHandSheet() {}

void HandResults::ClearSeatColumns(int) {}

void HandResults::ShowResultSeats() {}

void HandResults::SetResultSeat(int, const QString&, int) {}

void HandResults::SaveRoundRecord(int16_t) {}

void HandResults::LoadRoundRecord(int16_t) {}

QString HandResults::RoundRecordFile() const
{
    return QDir(client_.link->settings.ProgramFolder).filePath(QStringLiteral("info.dv"));
}

void HandResults::FillInformation(const std::array<QString, 9>& values)
{
    ::Information& card = InformationForm();
    for (int row = 0; row < 9; ++row) {
        card.Inf[row]->setText(values[row]);
        card.Inf[row]->adjustSize();
    }
}

void HandResults::ClearResultWindows() {}

ResultContext HandResults::Context()
{
    return ResultContext{client_.table, client_.form->table, client_.ids, client_.pictures,
                         client_.link->PlayerInfo, state, client_.input->prop, client_.jobs,
                         client_.linkSeams, *client_.form, ScoreForm(), HeroForm(), RoundRecordFile()};
}
