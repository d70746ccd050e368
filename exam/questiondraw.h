#pragma once

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringView>

namespace aos {

// How many questions an exam asks, from the instructor's count field and the bank's size T.
struct QuestionCount
{
    qint64 count = 0;
    bool defaulted = false; // the field was empty: the default was taken
};

inline constexpr qint64 kDefaultQuestionCount = 3;

// The count typed (number conversion, read in full; a negative count asks nothing), capped
// at half the bank (T div 2). An empty field gives the default of 3, after the cap, bounded
// by the bank's size so that the draw always finishes.
QuestionCount questionCount(QStringView fieldText, qint64 bankSize);

// Draws `count` different question places from 1..bankSize, uniformly, in the order drawn.
// `count` must not exceed `bankSize`.
QList<qint64> drawQuestions(qint64 bankSize, qint64 count, QRandomGenerator &random);

// "вопрос", "вопроса" or "вопросов", as Russian counts `count` questions.
QString questionsWord(qint64 count);

// A generator seeded from the time of day in milliseconds, new for every draw.
QRandomGenerator clockSeededGenerator();

} // namespace aos
