/*
 * Helps layout tests check that answer options fit their boxes. One function scans the sample
 * banks for the longest option of a dialog type, and another gives a long fixed option.
 * wholeTextShortfall measures a label's wrapped text against its box, then checks that the box
 * stays within the nearest scroll area around it.
 */
#include "support/optionfit.h"

#include "bank/questionbank.h"
#include "platform/textfile.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>

namespace aos::test {

QString longestSampleOption(const QString &type)
{
    QString longest;
    const QDir data(QStringLiteral(AOS_DATA_DIR));
    for (const QString &name : data.entryList({QStringLiteral("*.txt")})) {
        TextReader reader(data.filePath(name));
        reader.readLine(); // the count line
        while (!reader.atEnd()) {
            QStringList record;
            // Up to kRecordLines lines are read per record; a shorter record at the end of a file
            // is skipped below.
            for (int line = 0; line < QuestionBank::kRecordLines && !reader.atEnd(); ++line)
                record.append(reader.readLine());
            if (record.size() < QuestionBank::kRecordLines || record.at(1).trimmed() != type)
                continue;
            // Index 0 holds the question text, 1 the type and 2 the key, so the content slots
            // start at 3.
            for (qsizetype slot = 3; slot < record.size(); ++slot) {
                if (record.at(slot).size() > longest.size())
                    longest = record.at(slot);
            }
        }
    }
    return longest;
}

QString fourLineOption()
{
    return QStringLiteral("Отключения и меры против ошибочного включения оборудования, вывешивание "
                          "запрещающих плакатов на приводах, проверка отсутствия напряжения на "
                          "токоведущих частях, установка заземления и вывешивание указательных "
                          "плакатов, ограждение рабочего места");
}

QString wholeTextShortfall(const QLabel *option)
{
    const int margin = option->margin();
    // The text box is the contents rectangle shrunk by the label's margin on every side.
    const QRect textRect = option->contentsRect().adjusted(margin, margin, -margin, -margin);
    // The very tall rectangle lets word wrap lay out every line, so the bounding height is the
    // height the text needs at that width.
    const QRect laidOut = QFontMetrics(option->font())
                              .boundingRect(QRect(0, 0, textRect.width(), 100000), Qt::TextWordWrap, option->text());
    if (laidOut.height() > textRect.height()) {
        return QStringLiteral("%1 needs %2 px at %3 px wide, has %4 px")
            .arg(option->objectName())
            .arg(laidOut.height())
            .arg(textRect.width())
            .arg(textRect.height());
    }
    // Shown in a scroll area: it may scroll up and down, never past the right edge.
    for (const QWidget *above = option->parentWidget(); above; above = above->parentWidget()) {
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(above)) {
            // This is the label's right edge in viewport coordinates; anything past the viewport
            // width is hidden to the right.
            const int right = option->mapTo(area->viewport(), QPoint(option->width(), 0)).x();
            if (right > area->viewport()->width())
                return QStringLiteral("%1 is cut at the right edge").arg(option->objectName());
            // Only the nearest scroll area around the label is checked.
            break;
        }
    }
    return {};
}

} // namespace aos::test
