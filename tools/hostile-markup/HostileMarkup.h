#pragma once

#include <QByteArray>
#include <QStringList>

#include <random>

// Web pages of hostile markup made from a seed, the same pages for the same seed: tags written
// every way a lenient HTML reader may still take for tags (white space and line breaks after '<'
// and inside names, entities and quotes in names, mixed case, every self-closing form, quotes that
// open inside a value, tags and values left open), comments, CDATA and processing instructions,
// deep nesting of tables, lists and blocks, and cell spans and sizes written every way. Font pages:
// text of many writing systems in many fonts (families unknown, generic and installed, in styles and
// `<font face>`; sizes in px, pt, em, per cent and keywords; weights; slants; inline elements that
// change the font).
class HostileMarkup {
public:
    explicit HostileMarkup(unsigned seed);

    QByteArray NextPage();
    QByteArray NextFontPage();

    // One letter of each writing system beyond Latin, in the order of their code points.
    static const QStringList& Letters();

private:
    int Below(int bound);
    const char* Pick(std::initializer_list<const char*> choices);
    QByteArray Name(const QByteArray& name);
    QByteArray Attributes();
    QByteArray Open(const QByteArray& name);
    QByteArray Close(const QByteArray& name);
    QByteArray Text();
    QByteArray Oddity();
    QByteArray Nesting();
    QByteArray Soup();
    QByteArray FontFamilies();
    QByteArray FontSize();
    QByteArray FontStyle();
    QByteArray ScriptText();
    QByteArray FontRun();

    std::mt19937 random_;
};
