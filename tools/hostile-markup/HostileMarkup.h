#pragma once

#include <QByteArray>

#include <random>

// Web pages of hostile markup made from a seed, the same pages for the same seed: tags written
// every way a lenient HTML reader may still take for tags (white space and line breaks after '<'
// and inside names, entities and quotes in names, mixed case, every self-closing form, quotes that
// open inside a value, tags and values left open), comments, CDATA and processing instructions,
// deep nesting of tables, lists and blocks, and cell spans and sizes written every way.
class HostileMarkup {
public:
    explicit HostileMarkup(unsigned seed);

    QByteArray NextPage();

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

    std::mt19937 random_;
};
