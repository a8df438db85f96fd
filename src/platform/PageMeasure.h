#pragma once

#include <QtGlobal>

class QTextBlock;
class QTextDocument;
class QTextFrame;

// What a text document built from a web page holds, counted on the document itself before it is
// laid out, whatever markup it was built from: the layout's time grows with these, and with the
// nesting of tables far faster than with the page.
struct PageMeasure {
    int tableDepth = 0;   // tables inside tables, an outermost table counting one
    qint64 gridCells = 0; // rows times columns, over all tables
    int frames = 0;       // tables and other frames, the document's own not counted
    int blocks = 0;
    int characters = 0;
    int images = 0;
    double largestLength = 0;     // pixels of a margin, padding, border, indent, spacing, line height or size
    double largestFont = 0;       // pixels of a font
    double largestProportion = 0; // per cent of a proportional line height or letter spacing
    // Over the distinct fonts of the text (families, size, weight, slant), the writing systems each
    // shows: the text layout builds a font and looks up its fallback fonts for each of them.
    int fontScripts = 0;

    // How much a web panel lays out.
    static constexpr int kMaxTableDepth = 4;
    static constexpr qint64 kMaxGridCells = 2000;
    static constexpr int kMaxFrames = 100;
    static constexpr int kMaxBlocks = 4000;
    static constexpr int kMaxCharacters = 30000;
    static constexpr int kMaxImages = 1000;
    // The text layout counts in fixed point up to some 33 million pixels, and larger sums of
    // lengths hold it without end: over the limits above, these keep the sums below that.
    static constexpr double kMaxLength = 4096;
    static constexpr double kMaxFont = 128;
    static constexpr double kMaxProportion = 400;
    // Each font of a writing system its face lacks costs the layout milliseconds of look-ups and
    // fonts it keeps; an advert of a few sizes and weights over Chinese and Latin text takes some 10.
    static constexpr int kMaxFontScripts = 32;

    static PageMeasure Of(const QTextDocument& document);
    bool FitsPanel() const;

private:
    void MeasureFrame(const QTextFrame& frame);
    void MeasureBlock(const QTextBlock& block);
};
