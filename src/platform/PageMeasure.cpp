/*
 * Counts what a text document holds and keeps the largest sizes it sets, so that FitsPanel can
 * refuse a page before it is laid out. Of counts blocks and characters first. It then walks the
 * frame tree with an explicit stack, tracking table nesting and grid cells, and measures frames
 * only while the cell count is within its limit. Next it measures every block and its fragments.
 * Last, it sums the writing systems shown per distinct font. All the measures add into one
 * PageMeasure value that Of returns.
 */
#include "platform/PageMeasure.h"

#include <QTextBlock>
#include <QTextList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

void Largest(double& largest, std::initializer_list<double> values)
{
    // Only absolute values are kept, so a negative margin or indent counts by its size, and the
    // maximum never falls below its starting 0.
    for (double value : values)
        largest = std::max(largest, std::abs(value));
}

// One indent level of a block or a list, as the text layout lays it out.
constexpr double kIndentPixels = 40;

// A font as the text layout builds one: families, size, weight, slant, and whether it is scaled
// for a subscript or superscript.
using FontKey = std::tuple<QStringList, double, int, int, int, bool>;

FontKey KeyOf(const QTextCharFormat& character, const QFont& defaultFont)
{
    // Resolving against the document's default font fills in the properties the fragment leaves
    // unset. Fragments that differ only in what they leave unset therefore share one key.
    const QFont font = character.font().resolve(defaultFont);
    const QTextCharFormat::VerticalAlignment alignment = character.verticalAlignment();
    return {font.families(), font.pointSizeF(), font.pixelSize(), font.weight(), int(font.style()),
            alignment == QTextCharFormat::AlignSubScript || alignment == QTextCharFormat::AlignSuperScript};
}

// The text layout takes Latin, common and inherited characters (digits, punctuation, marks) in a
// font's own face and looks up fonts for each other writing system apart.
int FontScript(char32_t character)
{
    const QChar::Script script = QChar::script(character);
    // Every script that the enum orders at or before Latin folds into Common, so a font's digits,
    // punctuation and Latin letters add one script between them.
    return script <= QChar::Script_Latin ? QChar::Script_Common : script;
}

int FontScripts(const QTextDocument& document)
{
    std::map<FontKey, std::bitset<QChar::ScriptCount>> fonts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            // Fragments with the same resolved font share one bitset, so repeated scripts in that
            // font are counted once. For example, one font showing Latin and Chinese counts 2, and
            // the same text in two sizes counts 4.
            auto& scripts = fonts[KeyOf(part.fragment().charFormat(), document.defaultFont())];
            for (char32_t character : part.fragment().text().toUcs4())
                scripts.set(std::size_t(FontScript(character)));
        }
    }
    int sum = 0;
    for (const auto& [font, scripts] : fonts)
        sum += int(scripts.count());
    return sum;
}

} // namespace

void PageMeasure::MeasureFrame(const QTextFrame& frame)
{
    const QTextFrameFormat format = frame.frameFormat();
    // Width and height take their raw value whatever their length type, so a percentage is
    // compared as its number.
    Largest(largestLength, {format.border(), format.margin(), format.padding(), format.width().rawValue(),
                            format.height().rawValue()});
    const auto* table = qobject_cast<const QTextTable*>(&frame);
    // Only a table has cell formats to measure. Other frames end here.
    if (!table)
        return;
    const QTextTableFormat tableFormat = table->format();
    Largest(largestLength, {tableFormat.cellSpacing(), tableFormat.cellPadding()});
    // This loop runs rows times columns, which is why Of stops calling this method once the grid
    // cell count passes its limit.
    for (int row = 0; row < table->rows(); ++row) {
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCellFormat cell = table->cellAt(row, column).format().toTableCellFormat();
            Largest(largestLength,
                    {cell.topPadding(), cell.bottomPadding(), cell.leftPadding(), cell.rightPadding()});
        }
    }
}

void PageMeasure::MeasureBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Indents are levels, turned into pixels at 40 each. A list adds its own indent levels, so a
    // block in a list at level 3 counts 120 pixels.
    Largest(largestLength, {format.topMargin(), format.bottomMargin(), format.leftMargin(), format.rightMargin(),
                            format.textIndent(), format.indent() * kIndentPixels,
                            block.textList() ? block.textList()->format().indent() * kIndentPixels : 0.0});
    // A proportional line height is a percentage, so it goes with the other percentages. Fixed,
    // minimum and distance heights are pixels; a single height carries no number.
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        Largest(largestProportion, {format.lineHeight()});
    else if (format.lineHeightType() != QTextBlockFormat::SingleHeight)
        Largest(largestLength, {format.lineHeight()});
    for (auto part = block.begin(); !part.atEnd(); ++part) {
        const QTextCharFormat character = part.fragment().charFormat();
        const QFont font = character.font();
        // Points become pixels at 4/3, the 96-dpi ratio: a 96 pt font counts 128 pixels, exactly
        // kMaxFont.
        Largest(largestFont, {font.pointSizeF() * 4 / 3, double(font.pixelSize())});
        // A letter spacing counts as a percentage only when it is set and of the percentage type;
        // every other spacing value goes with the lengths.
        if (character.fontLetterSpacingType() == QFont::PercentageSpacing && character.hasProperty(QTextFormat::FontLetterSpacing))
            Largest(largestProportion, {character.fontLetterSpacing()});
        else
            Largest(largestLength, {character.fontLetterSpacing()});
        Largest(largestLength, {character.fontWordSpacing()});
        if (character.isImageFormat()) {
            // An image takes one character of a fragment, so the fragment's length counts the
            // images it holds.
            images += part.fragment().length();
            const QTextImageFormat image = character.toImageFormat();
            Largest(largestLength, {image.width(), image.height()});
        }
    }
}

PageMeasure PageMeasure::Of(const QTextDocument& document)
{
    PageMeasure measure;
    // These counts come from the document itself and do not depend on the walk below.
    measure.blocks = document.blockCount();
    measure.characters = document.characterCount();
    // Frames by their depth in tables, walked without recursion: nothing bounds the nesting here.
    std::vector<std::pair<const QTextFrame*, int>> frames{{document.rootFrame(), 0}};
    while (!frames.empty()) {
        const auto [frame, tablesAround] = frames.back();
        frames.pop_back();
        const auto* table = qobject_cast<const QTextTable*>(frame);
        // A table adds one to the depth it passes to its children, while other frames pass the
        // depth on unchanged. A table inside a table therefore reaches depth 2.
        const int depth = tablesAround + (table ? 1 : 0);
        if (table)
            measure.gridCells += qint64(table->rows()) * table->columns();
        // The current table's cells are added before this check, so a table that itself passes the
        // limit is not measured. FitsPanel fails on gridCells anyway.
        if (measure.gridCells <= kMaxGridCells)
            measure.MeasureFrame(*frame);
        measure.tableDepth = std::max(measure.tableDepth, depth);
        for (const QTextFrame* child : frame->childFrames()) {
            // Each child is counted as it is pushed, so every frame but the root is counted once.
            ++measure.frames;
            frames.emplace_back(child, depth);
        }
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        measure.MeasureBlock(block);
    measure.fontScripts = FontScripts(document);
    return measure;
}

bool PageMeasure::FitsPanel() const
{
    // Every limit is inclusive: a measure equal to its constant still fits.
    return tableDepth <= kMaxTableDepth && gridCells <= kMaxGridCells && frames <= kMaxFrames &&
           blocks <= kMaxBlocks && characters <= kMaxCharacters && images <= kMaxImages &&
           largestLength <= kMaxLength && largestFont <= kMaxFont && largestProportion <= kMaxProportion &&
           fontScripts <= kMaxFontScripts;
}
