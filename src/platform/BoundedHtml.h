#pragma once

#include <QString>

// How much of a page a small web panel lays out.
struct HtmlLimits {
    static constexpr int kMaxDepth = 32;      // open elements
    static constexpr int kMaxTableDepth = 4;  // tables inside tables
    static constexpr int kMaxElements = 1000; // start tags
    static constexpr int kMaxCells = 400;     // table cells
    static constexpr int kMaxText = 20000;    // characters of text
    static constexpr int kMaxWord = 256;      // characters without white space
    static constexpr int kMaxTag = 2048;      // characters of one tag
};

// The HTML of a web panel's page cut down to what a small panel lays out without delay. The text
// view's layout time grows far faster than the page on deep nesting (nested tables above all), on
// many elements or table cells, on a very long word and on a long text, so before it is laid out:
// - an element opened inside kMaxDepth open elements, or a table inside kMaxTableDepth tables, is
//   left out (its content stays, in the element around it), and so is its end tag;
// - the rest of the page is cut after kMaxElements elements, kMaxCells table cells or kMaxText
//   characters of text, and at a tag that does not end;
// - a word keeps its first kMaxWord characters (a word runs on through inline elements);
// - comments, declarations, scripts and tags longer than kMaxTag characters are left out.
// Everything else passes unchanged; an end tag that closes nothing open is left out.
QString BoundedHtml(const QString& html);
