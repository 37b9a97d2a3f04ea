// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixture lessons of the drill tests (tests/fixtures/lesson-*): the tests
// take their sentences, keys and counts from the fixture lesson they give the
// model, never from the shipped one.
//   lesson-10: the shape of the shipped lesson (16 lines, 10 test blanks,
//              12 training and 10 control blanks) at the designed places;
//   lesson-12: 13 lines and 12 test blanks, comments
//              k1-k12, 15 training blanks (more than the designed places)
//              and 3 control blanks; the test and control sets state bands.
#include "model/exercisefile.h"

#include <QString>
#include <map>

namespace drilltests {

inline QString fixtureLessonFolder(const QString& name)
{
    return QStringLiteral(DRILL_FIXTURES "/") + name;
}

// The fixture lesson, read once in a test program.
inline const punctdrill::Lesson& fixtureLesson(const QString& name = QStringLiteral("lesson-10"))
{
    static std::map<QString, punctdrill::Lesson> read;
    auto found = read.find(name);
    if (found == read.end())
        found = read.emplace(name, punctdrill::readLesson(fixtureLessonFolder(name))).first;
    return found->second;
}

// The objectName of the blank that shows the lesson's blank `number`.
inline QString blankName(int number)
{
    return QStringLiteral("Edit%1").arg(number);
}

} // namespace drilltests
