#pragma once

#include <QWidget>

class QLabel;
class QListWidget;

// The quick-phrase window `huifu`: the phrases of sections "Phrase1" and "Phrase2" of the phrase
// file in `List1` and `List2`, which lie at the same place (one of them shown at a time), and the
// close strip `Label1`. The lists are read once, when the window is made.
class HuifuForm final : public QWidget {
    Q_OBJECT

public:
    // Hidden, with the lists read from the phrase file at `phraseFile` (empty when it is missing).
    HuifuForm(const QString& phraseFile, bool translucentWindows, QWidget* parent);

    // List 1 or 2; null for any other number.
    QListWidget* List(int list) const;
    // Shows list 1 or 2 and hides the other.
    void ShowList(int list);

    void Label1_Click();

    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
