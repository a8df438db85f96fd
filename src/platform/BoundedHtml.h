#pragma once

#include <QString>

// How much of a page a small web panel lays out.
struct HtmlLimits {
    static constexpr int kMaxDepth = 32;      // open elements
    static constexpr int kMaxTableDepth = 4;  // tables inside tables
    static constexpr int kMaxElements = 1000; // start tags
    static constexpr int kMaxCells = 400;     // table cells
    static constexpr int kMaxSpan = 16;       // columns or rows one cell spans
    static constexpr int kMaxText = 20000;    // characters of text
    static constexpr int kMaxWord = 256;      // characters without white space
    static constexpr int kMaxTag = 2048;      // characters of one tag
    static constexpr int kMaxValue = 1024;    // characters of one attribute's value
    static constexpr int kMaxValues = 32768;  // characters of all attribute values
    static constexpr int kMaxLength = 4096;   // pixels of a width or height
};

// The HTML of a web panel's page, read and written anew as what a small panel lays out without
// delay. The page is read the way browsers read HTML (a tag starts with '<' and a letter, names
// end at white space, '/' or '>', values may be quoted, entities are decoded), and the view gets
// only what was read: each element written from its checked name and its known attributes (values
// escaped and double-quoted), each end tag written for what it closes, text with '<', '>' and '&'
// escaped. So the view meets exactly the elements counted here. The text view's layout time grows
// far faster than the page on deep nesting (nested tables above all), on many elements, table
// cells or spans, on a very long word and on a long text, so:
// - an element opened inside kMaxDepth open elements, or a table inside kMaxTableDepth tables, is
//   left out (its content stays, in the element around it), and so is its end tag;
// - table parts outside a table are left out, and a cell outside a row gets one, so that the view
//   makes no table of its own;
// - the rest of the page is cut after kMaxElements elements, kMaxCells table cells or kMaxText
//   characters of text, and at a tag that does not end;
// - a word keeps its first kMaxWord characters (a word runs on through inline elements);
// - characters of writing systems beyond those of GBK text are written as U+FFFD (InGbkScripts);
// - cell spans are at most kMaxSpan, widths and heights kMaxLength, cell paddings and spacings and
//   borders kMaxSpacingPixels, styles keep what BoundedStyle keeps; values longer than kMaxValue and those
//   past kMaxValues in all are left out;
// - comments, declarations, scripts, style sheets, embedded frames, void elements other than
//   pictures, rules and line breaks, and tags longer than kMaxTag characters are left out.
QString BoundedHtml(const QString& html);
