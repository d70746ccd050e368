// The question bank editor on a 10,000-question bank: opening it in the editor window, the
// live check of one edit, and saving it against the floor of writing the same bytes and
// flushing them to disk.

#include "samplebank.h"
#include "timing.h"

#include "editor/bankdocument.h"
#include "editor/bankeditorwindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

using namespace aos;

namespace {

constexpr int kQuestions = 10'000;

// The floor: the bytes written to a new file and flushed to disk.
void writeFlushed(const QString &fileName, const QByteArray &bytes)
{
    const int descriptor = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    qsizetype written = 0;
    while (written < bytes.size())
        written += ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("bank.txt"));
    bench::writeSampleBank(fileName, kQuestions, u"Basic_Dialog6", 6);

    editor::BankEditorWindow window;
    window.show();
    const double opening = bench::bestMicroseconds(5, [&] { window.openBank(fileName); });
    window.selectQuestion(kQuestions / 2);

    // One keystroke's edit: the document changes, the question is checked again, the form
    // and the findings are brought up to date.
    int typed = 0;
    const double liveCheck = bench::bestMicroseconds(50, [&] {
        ++typed;
        window.document()->setLine(kQuestions / 2, editor::FirstSlotLine + typed % 2,
                                   QStringLiteral("Изменённый вариант ответа %1").arg(typed));
    });

    const QByteArray bytes = window.document()->contents();
    const QString floorFile = directory.filePath(QStringLiteral("floor.txt"));
    const double floor = bench::bestMicroseconds(10, [&] { writeFlushed(floorFile, bytes); });
    // Each save follows an edit, made outside the timing, so that every one writes the bank anew.
    double saving = 1e300;
    for (int run = 0; run < 10; ++run) {
        ++typed;
        window.document()->setLine(kQuestions / 2, editor::TextLine, QStringLiteral("Вопрос %1").arg(typed));
        saving = std::min(saving, bench::bestMicroseconds(1, [&] { window.document()->save(); }));
    }

    std::printf("bank of %d questions, %lld bytes; floor (write + fsync the same bytes) %.1f us\n", kQuestions,
                static_cast<long long>(bytes.size()), floor);
    bench::printBudget(opening, 300'000, "(a) open the bank in the editor");
    bench::printBudget(liveCheck, 10'000, "(b) live check of one edit");
    bench::printRatio("(c) save the edited bank", saving, floor, 3);
    return 0;
}
