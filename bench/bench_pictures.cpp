// Times loading the pictures and rich text of question windows and the help window, against
// reading the same bytes from disk in the same run.
#include "platform/picture.h"
#include "platform/rtfreader.h"
#include "timing.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <map>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A help document of about `size` bytes: the paragraphs of the sample working directory's
// help text (data/help.rtf, about 38 KB, written for this application: Cyrillic text in \'hh
// escapes, paragraph and character formatting, no pictures) repeated inside its own header
// and closing brace. A real help document is text; repeating a body that embeds a picture
// (as the LibreOffice test fixture does) would time mostly the picture's decoding, once per
// repetition.
QByteArray helpDocument(const QByteArray &sample, qsizetype size)
{
    const qsizetype bodyStart = sample.indexOf("\\pard");
    const qsizetype bodyEnd = sample.lastIndexOf('}');
    const QByteArray body = sample.mid(bodyStart, bodyEnd - bodyStart);
    QByteArray document = sample.left(bodyStart);
    while (document.size() < size)
        document += body + "\\par ";
    return document + "}";
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The test fixtures and the sample working directory, found beside this source file.
    const QString top = QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/..";
    const QString fixtures = top + "/tests/fixtures";
    QTemporaryDir directory;
    const QString formula = directory.filePath("formula.rtf");
    const QString help = directory.filePath("help.rtf");
    writeFile(formula, readFile(fixtures + "/rtf/formula.rtf"));
    writeFile(help, helpDocument(readFile(top + "/data/help.rtf"), 200 * 1024));
    std::printf("help document: %lld bytes\n", static_cast<long long>(QFileInfo(help).size()));

    struct Case
    {
        const char *name;
        QString path;
        double target;
        bool rtf;
    };
    const Case cases[] = {
        {"formula RTF (one option)", formula, 20, true},
        {"help RTF (200 KB)", help, 20, true},
        {"valve WMF", fixtures + "/pictures/valve.wmf", 50, false},
        {"valve EMF", fixtures + "/pictures/valve.emf", 50, false},
    };
    std::map<QString, double> loadMicroseconds;
    for (const Case &c : cases) {
        const int runs = c.path == help ? 10 : 50;
        const double floor = aos::bench::bestMicroseconds(runs, [&] { aos::bench::keep(readFile(c.path)); });
        const double load = aos::bench::bestMicroseconds(runs, [&] {
            if (c.rtf) {
                QTextDocument document;
                aos::loadRtfFile(c.path, &document);
                aos::bench::keep(document);
            } else {
                aos::bench::keep(aos::loadPicture(c.path));
            }
        });
        aos::bench::printRatio(c.name, load, floor, c.target);
        loadMicroseconds[QString::fromLatin1(c.name)] = load;
    }
    // The same drawing in both metafile formats should cost about the same to show.
    aos::bench::printRelative("valve EMF against the same WMF", loadMicroseconds["valve EMF"], "WMF",
                              loadMicroseconds["valve WMF"], 1.5);
    return 0;
}
