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

resultlog::Counts countAnswers(const ExamHeader &header, const QList<ArchivedAnswer> &answers)
{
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
