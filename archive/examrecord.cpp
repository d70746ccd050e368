#include "archive/examrecord.h"

#include "platform/textfile.h"

namespace aos::archive {

QByteArray resultLogBytes(const ExamHeader &header, const QList<ArchivedAnswer> &answers)
{
    TextLines text;
    text.add(QString(kLogDatePrefix + header.logDate));
    text.add(header.examinee);
    text.add(header.position);
    QByteArray bytes = text.bytes();
    for (const ArchivedAnswer &answer : answers)
        bytes += examfiles::answerBlockBytes(answer.logged);
    return bytes;
}

namespace {

bool breaksLine(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Whether every answer is a block of six lines of the log: no text of the header or of an
// answer breaks a line of its own.
bool eachAnswerAPlainBlock(const ExamHeader &header, const QList<ArchivedAnswer> &answers)
{
    if (breaksLine(header.logDate) || breaksLine(header.examinee) || breaksLine(header.position))
        return false;
    for (const ArchivedAnswer &answer : answers) {
        const examfiles::AnswerBlock &block = answer.logged;
        if (breaksLine(block.time) || breaksLine(block.question) || breaksLine(block.answer) || breaksLine(block.mark))
            return false;
        for (const QString &correct : block.correct) {
            if (breaksLine(correct))
                return false;
        }
    }
    return true;
}

} // namespace

resultlog::Counts countAnswers(const ExamHeader &header, const QList<ArchivedAnswer> &answers)
{
    // The results window's walk of the log, which only a text breaking a line can lead off
    // the blocks; without one, each answer is a block, right when its mark line reads
    // "Верно", and counting them directly spares writing the whole log out again.
    if (eachAnswerAPlainBlock(header, answers)) {
        static const QString right = QStringLiteral("Верно");
        resultlog::Counts counts{answers.size(), 0};
        for (const ArchivedAnswer &answer : answers)
            counts.right += answer.logged.mark == right;
        return counts;
    }
    return resultlog::countAnswers(resultLogBytes(header, answers));
}

QString gradeOf(const resultlog::Counts &counts)
{
    return counts.answers > 0 ? resultlog::formatGrade(counts) : QString();
}

QString contentName(SlotContent content)
{
    switch (content) {
    case SlotContent::PictureFile:
        return QStringLiteral("picture");
    case SlotContent::RichTextFile:
        return QStringLiteral("formula");
    case SlotContent::OptionText:
        break;
    }
    return QStringLiteral("text");
}

SlotContent contentFromName(QStringView name)
{
    if (name == u"picture")
        return SlotContent::PictureFile;
    if (name == u"formula")
        return SlotContent::RichTextFile;
    return SlotContent::OptionText;
}

} // namespace aos::archive
