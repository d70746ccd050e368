#include "analysis/questionstatistics.h"

#include <QHash>

namespace aos::analysis {

size_t qHash(const QuestionKey &key, size_t seed)
{
    return qHashMulti(seed, key.bankFile, key.text, key.options);
}

QString bankFileOf(const QString &, const QString &)
{
    return {};
}

QuestionStatistics questionStatistics(const archive::ArchiveLocation &, const archive::ExamFilter &, std::stop_token,
                                      const Progress &)
{
    return {};
}

QList<QuestionFlag> flagsOf(const QuestionFigures &)
{
    return {};
}

} // namespace aos::analysis
