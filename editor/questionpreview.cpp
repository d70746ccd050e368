#include "editor/questionpreview.h"

#include "bank/answerkey.h"
#include "bank/dialogtype.h"
#include "platform/codepage.h"
#include "platform/textfile.h"
#include "training/questionwindow.h"
#include "widgets/windowregistry.h"

namespace aos::editor {

QuestionWindow *previewQuestion(const RecordLines &lines, int number)
{
    const DialogType *type = findDialogType(lines[TypeLine]);
    if (!type)
        return nullptr;
    const QString windowClass(type->trainingWindow);
    auto *window = qobject_cast<QuestionWindow *>(windows::instance(windowClass));
    if (!window)
        return nullptr;

    windows::showNonModal(windowClass);
    // The key is read from the record's lines as training reads it from the file: from line
    // R3 on, a number that is missing there taken from the lines after it.
    QByteArray keyOnwards;
    for (int line = KeyLine; line < kRecordLines; ++line)
        keyOnwards += cp1251::encode(lines[size_t(line)]) + "\r\n";
    TextReader reader = TextReader::fromBytes(keyOnwards);
    window->setAnswerKey(readAnswerKey(reader));
    window->setQuestion(lines[TextLine]);
    window->setTitle(QStringLiteral("Предпросмотр вопроса"));
    window->setNumber(QString::number(number));
    for (int option = 1; option <= type->optionCount; ++option)
        window->fillOption(option, lines[size_t(FirstSlotLine + option - 1)]);
    return window;
}

} // namespace aos::editor
