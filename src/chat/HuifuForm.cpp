/*
 * Builds the quick-phrase window. The phrase file is read once into a snapshot, and its two
 * sections fill two lists in the same rectangle. The close strip hides the window when the event
 * filter sees a left release on it.
 */
#include "chat/HuifuForm.h"

#include <QLabel>
#include <QListWidget>

#include "chat/ChatWindowParts.h"
#include "chat/PhraseFile.h"
#include "platform/PlainLabel.h"
#include "platform/SongFont.h"
#include "results/ResultWindowParts.h"

namespace {

// Both lists get the same geometry below the strip, so which list is seen depends only on
// ShowList.
QListWidget* PhraseList(QWidget& window, const QStringList& phrases)
{
    auto* list = new QListWidget(&window);
    list->setGeometry(8, 18, 305, 154);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, QColor(192, 255, 255));
    list->setPalette(palette);
    list->setFont(SongFont(14.25, false));
    list->addItems(phrases);
    return list;
}

} // namespace

HuifuForm::HuifuForm(const QString& phraseFile, bool translucentWindows, QWidget* parent)
    : QWidget(parent)
{
    SetUpResultWindow(*this, kChatWindowWidth, kChatWindowHeight, QStringLiteral("quick-phrases"), translucentWindows);
    const IniFileSnapshot file(phraseFile, kPhraseFileLimits);
    List1 = PhraseList(*this, ReadPhraseList(file, QStringLiteral("Phrase1")));
    List2 = PhraseList(*this, ReadPhraseList(file, QStringLiteral("Phrase2")));
    SetPlainToolTip(*List2, QStringLiteral("双击后发送你想说的话"));
    Label1 = AddCloseStrip(*this);
}

QListWidget* HuifuForm::List(int list) const
{
    if (list == 1)
        return List1;
    if (list == 2)
        return List2;
    return nullptr;
}

void HuifuForm::ShowList(int list)
{
    // Any number other than 1 or 2 hides both lists.
    List1->setVisible(list == 1);
    List2->setVisible(list == 2);
}

void HuifuForm::Label1_Click() { hide(); }

bool HuifuForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label1 && IsStripClick(event)) {
        Label1_Click();
        // Returning true keeps the release from reaching the strip itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
