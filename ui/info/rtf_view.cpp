#include "ui/info/rtf_view.h"

#include "ui/common/layout.h"
#include "ui/common/qt_platform.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace vk {

namespace {

Qt::Alignment alignmentOf(RtfAlign align) {
    switch (align) {
    case RtfAlign::Centre: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    case RtfAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat formatOf(const RtfStyle& style) {
    QTextCharFormat format;
    format.setFontPointSize(style.halfPoints / 2.0 * uiScale());
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    if (style.colour)
        format.setForeground(rgb(*style.colour));
    return format;
}

} // namespace

void fillDocument(QTextDocument& document, const RtfDocument& page) {
    // A page is shown, never edited: no undo steps to keep. One edit block,
    // so the view lays the page out once at its end rather than the growing
    // paragraph again after every run (minutes for a page of many short runs).
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    bool first = true;
    for (const RtfParagraph& paragraph : page.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(alignmentOf(paragraph.align));
        if (first)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            // Always plain text: a page never carries markup into the view.
            QString text = qs(run.text);
            text.replace(QLatin1Char('\n'), QChar::LineSeparator);
            cursor.insertText(text, formatOf(run.style));
        }
    }
    cursor.endEditBlock();
}

} // namespace vk
